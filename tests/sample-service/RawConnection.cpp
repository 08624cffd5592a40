#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace ost::sample::test {

RawConnection::RawConnection(int port, const std::string& source) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ >= 0 && !source.empty()) {
        sockaddr_in from{};
        from.sin_family = AF_INET;
        if (inet_pton(AF_INET, source.c_str(), &from.sin_addr) != 1 ||
            bind(socket_, reinterpret_cast<sockaddr*>(&from), sizeof(from)) != 0) {
            ::close(socket_);
            socket_ = -1;
            return;
        }
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (socket_ >= 0 && connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

bool RawConnection::send(std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may take only part of the bytes, so the loop sends the remainder. MSG_NOSIGNAL
        // turns a write to a closed connection into an error return, where SIGPIPE would end the
        // whole test process.
        ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool RawConnection::readable(std::chrono::milliseconds wait) const {
    pollfd watched{socket_, POLLIN, 0};
    // A hang-up or socket error also makes poll return 1, so the end of the connection counts as
    // readable. A timeout gives 0.
    return poll(&watched, 1, static_cast<int>(wait.count())) == 1;
}

std::string RawConnection::readUntilClosed(std::chrono::milliseconds wait) {
    std::string received;
    auto until = std::chrono::steady_clock::now() + wait;
    char buffer[4096];
    while (!closed_) {
        // The time left is worked out again on each pass, so `wait` bounds the whole read and a
        // slow trickle of bytes cannot extend it.
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !readable(left)) {
            break;
        }
        ssize_t got = recv(socket_, buffer, sizeof(buffer), 0);
        // Zero is an orderly close and a negative result an error such as a reset. Both count as
        // closed.
        if (got <= 0) {
            closed_ = true;
            break;
        }
        received.append(buffer, static_cast<std::size_t>(got));
    }
    return received;
}

bool RawConnection::closedWithin(std::chrono::milliseconds wait) {
    readUntilClosed(wait);
    return closed_;
}

int RawConnection::statusOf(const std::string& answer) {
    // "HTTP/1.1 413 Payload Too Large"
    if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12) {
        return 0;
    }
    return std::atoi(answer.substr(9, 3).c_str());
}

}  // namespace ost::sample::test
