#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ChildService.h"
#include "RawConnection.h"

namespace ost::sample::test {

namespace {

using namespace std::chrono_literals;

// What an attacker does to the service, and the status its last request must get.
struct Attack {
    std::string name;
    std::function<int(int port)> run;
    int status;
};

// How much the service may grow over its size at rest, whatever it was sent.
constexpr long memoryGrowthKiB = 32 * 1024;
// Under AddressSanitizer freed blocks wait in its quarantine (hundreds of MiB) and every block has
// shadow memory, so the resident size tells nothing of what the service keeps.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool residentSizeTellsWhatIsKept = false;
#else
constexpr bool residentSizeTellsWhatIsKept = true;
#endif

std::unique_ptr<httplib::Client> keptAlive(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(true);
    // The client sends a head and a body in two writes; with Nagle's algorithm on its side each body
    // would wait for the service's delayed acknowledgement.
    client->set_tcp_nodelay(true);
    client->set_read_timeout(5, 0);
    return client;
}

int statusOf(const httplib::Result& result) {
    return result ? result->status : 0;
}

std::string signInBody(const std::string& login, const std::string& password) {
    return nlohmann::json{{"credentials_type", "veyra"},
                          {"credentials", {{"veyra_number", login}, {"password", password}}},
                          {"device_id", "ABUSE"}}
        .dump();
}

// Sends the head, then body bytes in pieces until the service answers (or `most` bytes went), and
// answers the status it gave; the connection must be closed after it.
int sendUntilAnswered(int port, const std::string& head, const std::string& piece, std::size_t most) {
    RawConnection connection(port);
    EXPECT_TRUE(connection.connected());
    connection.send(head);
    for (std::size_t sent = 0; sent < most && !connection.readable(0ms); sent += piece.size()) {
        if (!connection.send(piece)) {
            break;
        }
    }
    std::string answer = connection.readUntilClosed(5s);
    EXPECT_TRUE(connection.closedWithin(2s)) << "the connection stayed open after " << answer.substr(0, 40);
    return RawConnection::statusOf(answer);
}

int chunkedBodyPastTheCap(int port) {
    std::string chunk(16 * 1024, ' ');
    return sendUntilAnswered(
        port,
        "POST /v1/session HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Transfer-Encoding: chunked\r\n\r\n",
        "4000\r\n" + chunk + "\r\n", 200u * 1024 * 1024);
}

int declaredBodyPastTheCap(int port) {
    return sendUntilAnswered(
        port,
        "POST /v1/session HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Length: 200000000\r\n\r\n",
        std::string(16 * 1024, ' '), 200u * 1024 * 1024);
}

int compressedBody(int port) {
    // A gzip stream of a few bytes may unpack to far more than the body bound.
    return sendUntilAnswered(
        port,
        "POST /v1/session HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "Content-Encoding: gzip\r\nContent-Length: 4\r\n\r\n",
        "\x1f\x8b\x08\x00", 4);
}

// A dozen sockets that never finish their request: half fall silent, half send a header line now and
// then. /healthz must still answer at once, and the service must drop every one of them.
int slowSockets(int port) {
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 12; ++i) {
        slow.push_back(std::make_unique<RawConnection>(port));
        slow.back()->send("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        while (!stop) {
            for (std::size_t i = 0; i < slow.size(); i += 2) {
                slow[i]->send("X-Trickle: 1\r\n");
            }
            std::this_thread::sleep_for(500ms);
        }
    });
    std::this_thread::sleep_for(100ms);  // let every slow socket reach a worker first
    auto asked = std::chrono::steady_clock::now();
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(2, 0);
    int status = statusOf(client.Get("/healthz"));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s) << "/healthz waited behind the slow sockets";
    for (std::size_t i = 0; i < slow.size(); ++i) {
        EXPECT_TRUE(slow[i]->closedWithin(20s)) << "slow socket " << i << " was never dropped";
    }
    stop = true;
    trickle.join();
    return status;
}

int registrationFlood(int port) {
    auto client = keptAlive(port);
    int last = 0;
    // Unauthenticated, with a huge device type: refused, and nothing kept.
    std::string hugeType(60 * 1000, 'x');
    for (int i = 0; i < 2000; ++i) {
        auto body = nlohmann::json{{"device_type", hugeType}, {"device_token", fmt::format("{:08x}", i)}};
        last = statusOf(client->Post("/v1/notifications/registration", body.dump(), "application/json"));
        if (last != 422) {
            return last;
        }
    }
    // Well-formed, each a new device with the longest token: only the most recent are kept.
    for (int i = 0; i < 4000; ++i) {
        auto token = fmt::format("{:0>512x}", i);
        auto body = nlohmann::json{{"device_type", "iOS"}, {"device_token", token}};
        int status =
            statusOf(client->Post("/v1/notifications/registration", body.dump(), "application/json"));
        EXPECT_EQ(status, 200);
    }
    return last;
}

int repeatedWrongSignIns(int port) {
    auto client = keptAlive(port);
    std::string retryAfter;
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto answer =
            client->Post("/v1/session", signInBody("liora.castellan", fmt::format("guess-{}", attempt)),
                         "application/json");
        EXPECT_EQ(statusOf(answer), attempt < 5 ? 401 : 429) << "attempt " << attempt;
        retryAfter = answer ? answer->get_header_value("Retry-After") : "";
    }
    EXPECT_FALSE(retryAfter.empty());
    // The right password is refused too while the wait lasts, so it cannot be told from a miss.
    return statusOf(
        client->Post("/v1/session", signInBody("liora.castellan", "harbour-lights"), "application/json"));
}

int forgedHost(int port) {
    auto client = keptAlive(port);
    auto signIn = client->Post(
        "/v1/session",
        R"({"credentials_type":"confirmation","credentials":{"first_name":"Jonah","last_name":"Whitfield",)"
        R"("confirmation_number":"44188520"},"device_id":"ABUSE"})",
        "application/json");
    if (statusOf(signIn) != 200) {
        return statusOf(signIn);
    }
    auto session = nlohmann::json::parse(signIn->body).value("session_id", "");
    auto stays = client->Get("/v1/reservations", {{"Authorization", session}, {"Host", "evil.example"}});
    if (!stays) {
        return 0;
    }
    EXPECT_EQ(stays->body.find("evil.example"), std::string::npos);
    EXPECT_NE(stays->body.find(fmt::format("\"http://127.0.0.1:{}/media/", port)), std::string::npos);
    return stays->status;
}

int multiRange(int port) {
    std::string ranges = "bytes=0-";
    for (int i = 0; i < 600; ++i) {
        ranges += ",0-";
    }
    auto client = keptAlive(port);
    auto answer = client->Get("/media/hotels/harbourline-grand.png", {{"Range", ranges}});
    if (!answer) {
        return 0;
    }
    EXPECT_LT(answer->body.size(), 1024u);
    return answer->status;
}

long healthzMillis(int port, int& status) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(2, 0);
    auto asked = std::chrono::steady_clock::now();
    status = statusOf(client.Get("/healthz"));
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked)
            .count());
}

}  // namespace

// Each attack runs against the same service, one after another, as an attacker would try them; after
// each, the service must still answer at once and must not have grown past a bound.
TEST(AbuseTest, TheServiceHoldsUnderEachAttack) {
    ChildService service(
        {"--port", "0", "--quiet", "--now", "2026-03-10T10:00:00", "--data", OSTREL_SAMPLE_DEMO_DATA});
    int port = service.listeningPort();
    ASSERT_GT(port, 0);
    int status = 0;
    healthzMillis(port, status);
    ASSERT_EQ(status, 200);
    long atRest = service.residentKiB();
    ASSERT_GT(atRest, 0);

    const std::vector<Attack> attacks{
        {"chunked body past the cap", chunkedBodyPastTheCap, 413},
        {"declared body past the cap", declaredBodyPastTheCap, 413},
        {"compressed body", compressedBody, 415},
        {"slow sockets", slowSockets, 200},
        {"registration flood", registrationFlood, 422},
        {"forged Host", forgedHost, 200},
        {"repeated wrong sign-ins", repeatedWrongSignIns, 429},
        {"multi-range", multiRange, 416},
    };
    for (const auto& attack : attacks) {
        SCOPED_TRACE(attack.name);
        EXPECT_EQ(attack.run(port), attack.status);
        long took = healthzMillis(port, status);
        EXPECT_EQ(status, 200);
        EXPECT_LT(took, 1000) << "/healthz took " << took << " ms";
        long resident = service.residentKiB();
        if (residentSizeTellsWhatIsKept) {
            EXPECT_LT(resident - atRest, memoryGrowthKiB)
                << "from " << atRest << " KiB to " << resident << " KiB";
        }
    }
}

}  // namespace ost::sample::test
