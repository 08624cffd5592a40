/*
 * Runs one HTTP request through the server's own processing with a memory buffer in place of a
 * socket. serve wraps the request in a BufferConnection, lets process_request read from it and
 * write to it, and then moves the collected answer out.
 */
#include "InMemoryHttpServer.h"

#include <algorithm>
#include <cstring>

namespace ost::sample {

namespace {

// A connection that reads from a fixed request and keeps what is written.
class BufferConnection final : public httplib::Stream {
  public:
    // Keeps a view, not a copy, so the request's bytes must outlive the connection.
    explicit BufferConnection(std::string_view request) : request_(request) {}

    bool is_readable() const override { return position_ < request_.size(); }
    bool is_writable() const override { return true; }
    // Hands out what is left and then 0, which means end of stream: with 10 bytes and position 8,
    // a read of 4 returns 2 and the next returns 0.
    ssize_t read(char* target, size_t size) override {
        size_t count = std::min(size, request_.size() - position_);
        std::memcpy(target, request_.data() + position_, count);
        position_ += count;
        return static_cast<ssize_t>(count);
    }
    ssize_t write(const char* source, size_t size) override {
        answer_.append(source, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 40000;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = 8080;
    }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string takeAnswer() { return std::move(answer_); }

  private:
    std::string_view request_;
    size_t position_ = 0;
    std::string answer_;
};

}  // namespace

std::string InMemoryHttpServer::serve(std::string_view request) {
    BufferConnection connection(request);
    bool closed = false;
    // The true asks for the connection to be closed after this answer, so one call serves one
    // request.
    process_request(connection, true, closed, [](httplib::Request&) {});
    return connection.takeAnswer();
}

}  // namespace ost::sample
