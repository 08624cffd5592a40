// Times the sample service's "GET /healthz" on loopback beside a bare cpp-httplib server that answers
// the same path with the same body, both in this process, measured alternately in the same run:
//  - sequential round trips on one kept-alive connection (median and 90th percentile);
//  - throughput with 32 connections, each a thread sending requests back to back on its own
//    kept-alive connection.
// The bare server is cpp-httplib as it comes with only Nagle's algorithm turned off, so the figure is
// what loopback HTTP costs with this library. The target: the service's keep-alive median within
// twice the bare server's and under 5 ms. Exits 1 when it is missed.

#include <httplib.h>

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DemoDataLoader.h"
#include "SampleServer.h"
#include "ServiceClock.h"

namespace {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

constexpr int rounds = 3;
constexpr int connections = 32;
constexpr auto sequentialBudget = std::chrono::milliseconds(1500);
constexpr int sequentialMaxRequests = 3000;
constexpr auto throughputBudget = std::chrono::milliseconds(1500);
constexpr double targetRatio = 2.0;
constexpr double targetMillis = 5.0;

// A server on a free loopback port, served by its own thread until destroyed.
class RunningServer {
  public:
    RunningServer(std::function<int()> bind, std::function<void()> run, std::function<void()> stop,
                  std::function<bool()> running)
        : stop_(std::move(stop)) {
        port_ = bind();
        thread_ = std::thread(std::move(run));
        while (!running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~RunningServer() {
        stop_();
        thread_.join();
    }
    int port() const { return port_; }

  private:
    std::function<void()> stop_;
    std::thread thread_;
    int port_ = -1;
};

struct Target {
    std::string label;
    int port;
    std::vector<double> roundTrips{};         // milliseconds, every round's together
    std::vector<double> requestsPerSecond{};  // one per round
    long failures = 0;
};

std::unique_ptr<httplib::Client> keptAliveClient(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    return client;
}

void measureSequential(Target& target) {
    auto client = keptAliveClient(target.port);
    auto start = Clock::now();
    for (int i = 0; i < sequentialMaxRequests && Clock::now() - start < sequentialBudget; ++i) {
        auto sent = Clock::now();
        auto answer = client->Get("/healthz");
        auto took = Millis(Clock::now() - sent).count();
        if (!answer || answer->status != 200) {
            ++target.failures;
            continue;
        }
        target.roundTrips.push_back(took);
    }
}

void measureThroughput(Target& target) {
    std::atomic<long> answered{0};
    std::atomic<long> failed{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    Clock::time_point end;
    for (int i = 0; i < connections; ++i) {
        threads.emplace_back([&] {
            auto client = keptAliveClient(target.port);
            while (!go) {
                std::this_thread::yield();
            }
            while (Clock::now() < end) {
                auto answer = client->Get("/healthz");
                (answer && answer->status == 200 ? answered : failed)++;
            }
        });
    }
    auto start = Clock::now();
    end = start + throughputBudget;
    go = true;
    for (auto& thread : threads) {
        thread.join();
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    target.requestsPerSecond.push_back(static_cast<double>(answered) / seconds);
    target.failures += failed;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

}  // namespace

int main() {
    using namespace ost::sample;

    httplib::Server bare;
    bare.set_tcp_nodelay(true);
    bare.Get("/healthz", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"status":"ok"})", "application/json");
    });
    RunningServer bareRunning([&] { return bare.bind_to_any_port("127.0.0.1"); },
                              [&] { bare.listen_after_bind(); }, [&] { bare.stop(); },
                              [&] { return bare.is_running(); });

    ServiceClock clock;
    SampleServer service(clock, DemoDataLoader::fromFile(OSTREL_SAMPLE_DEMO_DATA, clock.now()));
    RunningServer serviceRunning([&] { return service.bind("127.0.0.1", 0); }, [&] { service.run(); },
                                 [&] { service.stop(); }, [&] { return service.isRunning(); });

    Target bareTarget{"bare cpp-httplib", bareRunning.port()};
    Target serviceTarget{"sample service", serviceRunning.port()};
    // Alternating, so that whatever else the machine does falls on both alike.
    for (int round = 0; round < rounds; ++round) {
        for (Target* target : {&bareTarget, &serviceTarget}) {
            measureSequential(*target);
            measureThroughput(*target);
        }
    }

    fmt::print("GET /healthz over loopback, {} alternating rounds\n", rounds);
    fmt::print("sequential round trips on one kept-alive connection:\n");
    for (const Target* target : {&bareTarget, &serviceTarget}) {
        fmt::print("  {:<18} median {:8.3f} ms   p90 {:8.3f} ms   ({} requests)\n", target->label,
                   percentile(target->roundTrips, 0.5), percentile(target->roundTrips, 0.9),
                   target->roundTrips.size());
    }
    fmt::print("throughput, {} kept-alive connections:\n", connections);
    for (const Target* target : {&bareTarget, &serviceTarget}) {
        fmt::print("  {:<18} {:10.0f} requests/s (median of {} rounds)\n", target->label,
                   percentile(target->requestsPerSecond, 0.5), rounds);
    }

    double serviceMedian = percentile(serviceTarget.roundTrips, 0.5);
    double bareMedian = percentile(bareTarget.roundTrips, 0.5);
    double latencyRatio = bareMedian > 0 ? serviceMedian / bareMedian : 0;
    double bareThroughput = percentile(bareTarget.requestsPerSecond, 0.5);
    double throughputRatio =
        bareThroughput > 0 ? percentile(serviceTarget.requestsPerSecond, 0.5) / bareThroughput : 0;
    bool met = serviceMedian > 0 && latencyRatio <= targetRatio && serviceMedian < targetMillis;
    fmt::print("ratio service/bare: keep-alive median {:.2f}x, throughput {:.2f}x\n", latencyRatio,
               throughputRatio);
    fmt::print("failed requests: bare {}, service {}\n", bareTarget.failures, serviceTarget.failures);
    fmt::print("target (keep-alive median within {:.0f}x the bare server and under {:.0f} ms): {}\n",
               targetRatio, targetMillis, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
