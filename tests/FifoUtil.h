#pragma once
// A FIFO in the test's own folder, fed from a thread of its own.

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

// Opens the FIFO only after a pause, as a slow writer would, and writes the
// bytes. A reader that stops early makes the writes fail, rather than end the
// test's process by SIGPIPE; a reader that never comes leaves the thread
// waiting, so every test that makes one also reads it.
class TFifoWriter {
public:
    TFifoWriter(const QByteArray& path, QByteArray bytes)
        : Path_(path),
          Thread_([this, path, bytes = std::move(bytes)] {
              sigset_t pipe;
              sigemptyset(&pipe);
              sigaddset(&pipe, SIGPIPE);
              pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
              std::this_thread::sleep_for(std::chrono::milliseconds(100));
              const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);
              if (fd < 0) {
                  Done_ = true;
                  return;
              }
              for (qsizetype done = 0; done < bytes.size();) {
                  const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
                  if (n <= 0)
                      break;
                  done += n;
              }
              ::close(fd);
              Done_ = true;
          })
    {
    }
    ~TFifoWriter()
    {
        while (!Done_) {
            const int fd = ::open(Path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        Thread_.join();
    }
    TFifoWriter(const TFifoWriter&) = delete;
    TFifoWriter& operator=(const TFifoWriter&) = delete;

private:
    QByteArray Path_;
    std::atomic<bool> Done_ = false;
    std::thread Thread_;
};
