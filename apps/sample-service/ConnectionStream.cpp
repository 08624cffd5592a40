/*
 * Serves reads from a buffer filled by recv() and passes the bytes it hands out through count(),
 * which splits them into head and body and sets a refusal when either grows too large.
 * awaitBytes() sets the refusal for lateness. Once set, a refusal makes read() fail and
 * mustClose() true, and beginRequest() does not clear it. finish() comes last, since it overwrites
 * the buffer.
 */
#include "ConnectionStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <cstring>

namespace ost::sample {

namespace {

constexpr char headEnd[] = "\r\n\r\n";
constexpr auto lingerAfterRefusal = std::chrono::milliseconds(1000);
constexpr std::size_t mostDrainedAfterRefusal = 1024 * 1024;

// For an address family other than these two, the text is empty and the port keeps the caller's
// value.
void addressOf(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof(text));
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof(text));
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

ConnectionStream::ConnectionStream(socket_t socket, Limits limits) : socket_(socket), limits_(limits) {
    // A client that stops reading must not hold a worker in send() for longer than this.
    timeval timeout{};
    timeout.tv_sec = static_cast<time_t>(limits_.writeTimeout.count() / 1000);
    // The remainder goes in as microseconds: 2500 ms becomes 2 s and 500000 µs.
    timeout.tv_usec = static_cast<suseconds_t>((limits_.writeTimeout.count() % 1000) * 1000);
    setsockopt(socket_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
    beginRequest();
}

// Leaves the buffer alone: it may already hold the start of the next request, which can't be
// received from the socket again.
void ConnectionStream::beginRequest() {
    requestDeadline_ = Clock::now() + limits_.wholeRequest;
    headBytes_ = 0;
    bodyBytes_ = 0;
    inBody_ = false;
    lineEnd_ = 0;
}

bool ConnectionStream::pollFor(short events, std::chrono::milliseconds timeout) const {
    pollfd watched{socket_, events, 0};
    int ready = 0;
    do {
        // Clamped at zero because poll() takes a negative time-out as waiting forever. A signal
        // restarts the wait with the full time-out.
        ready = poll(&watched, 1, static_cast<int>(std::max<long long>(timeout.count(), 0)));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

bool ConnectionStream::awaitBytes() {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(requestDeadline_ - Clock::now());
    // The shorter bound wins: with 3 s left of the request and 5 s of idle time allowed, the wait
    // is 3 s.
    if (left.count() <= 0 || !pollFor(POLLIN, std::min(left, limits_.idleRead))) {
        refusal_ = Refusal::slow;
        return false;
    }
    return true;
}

void ConnectionStream::count(const char* bytes, std::size_t size) {
    std::size_t i = 0;
    // The head ends at the first empty line; everything after it is body, in whatever framing.
    for (; i < size && !inBody_; ++i) {
        ++headBytes_;
        // lineEnd_ lasts between calls, so an end of head split over two reads is still found. On
        // a mismatch a '\r' counts as a first match, not as none: after "\r\n" an 'H' gives 0, but
        // after "\r\n\r" another '\r' gives 1.
        lineEnd_ = bytes[i] == headEnd[lineEnd_] ? lineEnd_ + 1 : (bytes[i] == '\r' ? 1 : 0);
        inBody_ = lineEnd_ == 4;
    }
    // The loop stops just past the head: if 6 of 10 bytes complete it, the other 4 are body.
    bodyBytes_ += size - i;
    if (headBytes_ > limits_.largestHead) {
        refusal_ = Refusal::headTooLarge;
    } else if (bodyBytes_ > limits_.largestBody) {
        refusal_ = Refusal::bodyTooLarge;
    }
}

ssize_t ConnectionStream::read(char* target, size_t size) {
    if (refusal_ != Refusal::none) {
        return -1;
    }
    if (!hasBuffered()) {
        if (closedByPeer_ || !awaitBytes()) {
            return closedByPeer_ ? 0 : -1;
        }
        ssize_t received = 0;
        do {
            received = recv(socket_, buffer_.data(), buffer_.size(), 0);
        } while (received < 0 && errno == EINTR);
        if (received <= 0) {
            // Set for an error as well as for an orderly close, so mustClose() holds after both.
            closedByPeer_ = true;
            return received;
        }
        position_ = 0;
        filled_ = static_cast<std::size_t>(received);
    }
    std::size_t given = std::min(size, filled_ - position_);
    // Counted when handed out, not when received, as the buffer may hold bytes of a later request.
    // Counting before the copy keeps bytes beyond a bound from the caller.
    count(buffer_.data() + position_, given);
    if (refusal_ != Refusal::none) {
        return -1;
    }
    std::memcpy(target, buffer_.data() + position_, given);
    position_ += given;
    return static_cast<ssize_t>(given);
}

bool ConnectionStream::is_readable() const {
    if (hasBuffered()) {
        return true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(requestDeadline_ - Clock::now());
    // Unlike awaitBytes(), running out of time here sets no refusal.
    return refusal_ == Refusal::none && left.count() > 0 && pollFor(POLLIN, std::min(left, limits_.idleRead));
}

bool ConnectionStream::is_writable() const {
    return pollFor(POLLOUT, limits_.writeTimeout);
}

ssize_t ConnectionStream::write(const char* source, size_t size) {
    ssize_t sent = 0;
    do {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE
        // and by default end the process. Fewer bytes than asked may be sent; the result tells how
        // many.
        sent = send(socket_, source, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        addressOf(address, ip, port);
    }
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        addressOf(address, ip, port);
    }
}

void ConnectionStream::finish() {
    shutdown(socket_, SHUT_WR);
    bool refusedMidRequest = refusal_ == Refusal::headTooLarge || refusal_ == Refusal::bodyTooLarge;
    char probe = 0;
    // Peeks without blocking, so a quiet connection ends at once.
    bool unread = hasBuffered() || recv(socket_, &probe, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    if (!refusedMidRequest && !unread) {
        return;
    }
    // Closing with unread bytes would reset the connection, and the client could lose the answer
    // before reading it.
    auto until = Clock::now() + lingerAfterRefusal;
    // Time and volume are both capped, so a client that keeps sending can't hold the worker here.
    std::size_t drained = 0;
    while (drained < mostDrainedAfterRefusal) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0 || !pollFor(POLLIN, left)) {
            return;
        }
        ssize_t received = recv(socket_, buffer_.data(), buffer_.size(), 0);
        if (received <= 0) {
            return;
        }
        drained += static_cast<std::size_t>(received);
    }
}

}  // namespace ost::sample
