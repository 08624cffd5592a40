#pragma once

#include <httplib.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>

namespace ost::sample {

// One accepted connection as httplib reads and writes it, holding each request to bounds that the
// library does not keep by itself: every read must bring bytes within `idleRead`, the whole request
// must arrive within `wholeRequest`, its head may be at most `largestHead` bytes and its body at most
// `largestBody` bytes on the wire, whatever the transfer encoding (chunked bodies are counted as they
// arrive). Past a bound reads fail, and the connection is to be closed after its answer.
class ConnectionStream final : public httplib::Stream {
  public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        std::chrono::milliseconds idleRead;
        std::chrono::milliseconds wholeRequest;
        std::size_t largestHead;
        std::size_t largestBody;
        std::chrono::milliseconds writeTimeout;
    };

    enum class Refusal { none, slow, headTooLarge, bodyTooLarge };

    ConnectionStream(socket_t socket, Limits limits);

    // Waits up to `idle` for the next request's first bytes; false if none came or `stopping` said so.
    template <class Stopping>
    bool waitForRequest(std::chrono::milliseconds idle, Stopping stopping);
    // Starts the bounds of a new request.
    void beginRequest();

    Refusal refusal() const { return refusal_; }
    // Asks for the connection to end after the answer being written.
    void closeAfterAnswer() { closeRequested_ = true; }
    bool mustClose() const { return closeRequested_ || refusal_ != Refusal::none || closedByPeer_; }

    // Ends the connection politely: no more writing, then a short while to read what the client is
    // still sending, so that the answer is not lost to a reset.
    void finish();

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* target, size_t size) override;
    ssize_t write(const char* source, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

  private:
    bool hasBuffered() const { return position_ < filled_; }
    // Waits for bytes until the next read's time-out; false (and the refusal set) when none came.
    bool awaitBytes();
    void count(const char* bytes, std::size_t size);
    bool pollFor(short events, std::chrono::milliseconds timeout) const;

    socket_t socket_;
    Limits limits_;
    std::array<char, 16 * 1024> buffer_{};
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool closedByPeer_ = false;
    bool closeRequested_ = false;

    Clock::time_point requestDeadline_{};
    std::size_t headBytes_ = 0;
    std::size_t bodyBytes_ = 0;
    bool inBody_ = false;
    unsigned lineEnd_ = 0;  // how much of "\r\n\r\n" the last bytes read matched
    Refusal refusal_ = Refusal::none;
};

template <class Stopping>
bool ConnectionStream::waitForRequest(std::chrono::milliseconds idle, Stopping stopping) {
    // In short slices, so that a stopping server need not wait out a quiet connection.
    constexpr auto slice = std::chrono::milliseconds(50);
    auto until = Clock::now() + idle;
    while (!hasBuffered()) {
        if (stopping() || closedByPeer_) {
            return false;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        if (pollFor(POLLIN, std::min(left, slice))) {
            return true;
        }
    }
    return true;
}

}  // namespace ost::sample
