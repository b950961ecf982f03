/*
 * Gives a test a live HTTP peer with one fixed answer. The constructor opens the socket and starts
 * a thread that serves one connection at a time: read, store, count, wait, answer, close. The
 * test's thread sees the results through a mutex for the text and atomics for the counter and the
 * stop flag. The destructor ends the thread before the socket goes.
 */
#pragma once
// A small HTTP server on this machine for upload tests: it listens on 127.0.0.1 at a free port,
// reads each request whole (headers, then Content-Length bytes, answering "Expect:
// 100-continue"), keeps the last one, and answers with the status and body it was given, after
// `answerDelay` (a slow host, so a test can act while an upload is under way).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace sdktest {

class LocalHttpServer {
public:
    LocalHttpServer(int status, std::string body, std::chrono::milliseconds answerDelay = {})
        : status_(status), body_(std::move(body)), answerDelay_(answerDelay) {
        // The port is left at 0, so the system picks a free one and getsockname reads it back.
        // Listening begins before the thread starts, so a client can connect as soon as the
        // constructor returns.
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 4) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            std::abort();
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // The order matters: the thread polls and accepts on the listener, so it must have ended
        // before the descriptor is closed. The join also waits for a request in progress,
        // including its answer delay.
        stop_ = true;
        thread_.join();
        close(listener_);
    }
    /// "http://127.0.0.1:PORT/upload".
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/upload"; }
    /// The last request as received (headers and body), empty before the first.
    std::string lastRequest() const {
        std::lock_guard lock(mutex_);
        return last_;
    }
    int requestCount() const { return requests_; }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            // The wait is cut into 20 ms pieces so that `stop_` is noticed soon even when no
            // client comes.
            if (poll(&waiting, 1, 20) <= 0) continue;
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request = Read(client);
            {
                std::lock_guard lock(mutex_);
                last_ = request;
            }
            // Counted after the text is stored and before the delay, so a test that sees the count
            // rise can already read that request while the client still waits.
            ++requests_;
            std::this_thread::sleep_for(answerDelay_);
            std::string answer = "HTTP/1.1 " + std::to_string(status_) + " Answer\r\nContent-Type: application/json\r\n" +
                                 "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
            Send(client, answer);
            close(client);
        }
    }
    static void Send(int client, const std::string& text) {
        for (size_t sent = 0; sent < text.size();) {
            // One send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a client
            // that hung up into an error return; otherwise SIGPIPE could end the test process.
            ssize_t n = send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }
    // Returns what has arrived so far if the client closes, fails or stays silent for 5 seconds,
    // so the result can be incomplete.
    static std::string Read(int client) {
        std::string data;
        char buffer[65536];
        size_t headerEnd = std::string::npos;
        size_t wanted = 0;
        bool continued = false;
        while (true) {
            // The 4 is the blank line's "\r\n\r\n": with the header end at 100 and a length of 50,
            // the request is whole at 154 bytes. Without a Content-Length, `wanted` stays 0 and
            // the headers are enough.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + wanted) return data;
            pollfd waiting{client, POLLIN, 0};
            if (poll(&waiting, 1, 5000) <= 0) return data;
            ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return data;
            data.append(buffer, static_cast<size_t>(n));
            if (headerEnd != std::string::npos) continue;
            // Searched in all the data and not just the new piece, because the blank line may be
            // split between two reads.
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd == std::string::npos) continue;
            std::string headers = data.substr(0, headerEnd);
            // Header names may come in any case, so a lower-case copy is searched. The stored
            // request keeps its original text.
            for (auto& c : headers) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (size_t at = headers.find("content-length:"); at != std::string::npos)
                wanted = std::strtoul(headers.c_str() + at + 15, nullptr, 10);
            // A client that sends this header may hold its body back until it gets the interim
            // answer, so the loop must reply before it goes on reading.
            if (!continued && headers.find("expect: 100-continue") != std::string::npos) {
                Send(client, "HTTP/1.1 100 Continue\r\n\r\n");
                continued = true;
            }
        }
    }

    int status_;
    std::string body_;
    std::chrono::milliseconds answerDelay_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::string last_;
    std::thread thread_;
};

}  // namespace sdktest
