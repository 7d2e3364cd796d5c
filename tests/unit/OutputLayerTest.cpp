// The output layers that the native editions stack: characters for the
// screen, and the descriptor at the bottom.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "AsciiOutput.h"
#include "DescriptorOutput.h"
#include "Utf8Output.h"

namespace {

// A stream buffer that records what reaches it and how often it is flushed.
class RecordingBuffer : public std::stringbuf {
 public:
  int flushes = 0;

 protected:
  int sync() override {
    ++flushes;
    return 0;
  }
};

}  // namespace

TEST(Utf8OutputTest, WritesWindows1252AsUtf8) {
  RecordingBuffer target;
  std::ostream stream(&target);
  {
    Utf8Output utf8(stream);
    stream << "It\x92s plain ASCII~\x7f, \x80 5, caf\xe9, \xa0\xff, \x81"
           << std::flush;
  }
  EXPECT_EQ(target.str(),
            "It\xe2\x80\x99s plain ASCII~\x7f, \xe2\x82\xac 5, caf\xc3\xa9, "
            "\xc2\xa0\xc3\xbf, \xc2\x81");
}

TEST(AsciiOutputTest, WritesTheCurlyQuotesAsAsciiOnes) {
  RecordingBuffer target;
  std::ostream stream(&target);
  {
    AsciiOutput ascii(stream);
    stream << "It\x92s \x93so\x94, \x91q\x92, caf\xe9 \x80" << std::flush;
  }
  EXPECT_EQ(target.str(), "It's \"so\", 'q', caf\xe9 \x80");
}

TEST(Utf8OutputTest, PassesTextOnOnlyWhenFlushedAndRestoresTheStream) {
  RecordingBuffer target;
  std::ostream stream(&target);
  {
    Utf8Output utf8(stream);
    stream << "held back\n";
    EXPECT_EQ(target.str(), "");
    stream << std::endl;
    EXPECT_EQ(target.str(), "held back\n\n");
    EXPECT_EQ(target.flushes, 1);
    stream << std::string(10000, '\x92');  // more than the filter buffers
    stream << "tail";
  }
  EXPECT_EQ(target.str().size(), 11 + 30000 + 4u);
  EXPECT_EQ(target.str().substr(target.str().size() - 5), "\x99tail");
  EXPECT_EQ(stream.rdbuf(), &target);
}

TEST(DescriptorOutputTest, WritesToTheDescriptorWhenFlushed) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::ostringstream stream;
  {
    DescriptorOutput output(stream, ends[1]);
    stream << "It\x92s " << 42 << std::flush;
    stream << "unflushed";
  }
  close(ends[1]);
  char bytes[64];
  const ssize_t count = read(ends[0], bytes, sizeof bytes);
  close(ends[0]);
  EXPECT_EQ(std::string(bytes, count > 0 ? static_cast<std::size_t>(count) : 0),
            "It\x92s 42unflushed");
}

TEST(DescriptorOutputTest, AFailedWriteMarksTheStreamBadAndIsKept) {
  std::ostringstream stream;
  {
    DescriptorOutput output(stream, -1);
    EXPECT_EQ(output.error(), 0);
    stream << "lost" << std::endl;
    EXPECT_TRUE(stream.bad());
    EXPECT_EQ(output.error(), EBADF);
  }
  EXPECT_EQ(stream.str(), "") << "the stream's own buffer is back in place";
}

namespace {

std::atomic<bool> interrupted{false};

void interrupt(int) { interrupted = true; }

}  // namespace

TEST(DescriptorOutputTest, AWriteCutShortGoesOnFromWhereItStopped) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
#ifdef F_SETPIPE_SZ
  // Room for one page: a write of more has to wait half done.
  const int room = fcntl(ends[1], F_SETPIPE_SZ, 4096);
#else
  const int room = -1;
#endif
  if (room != 4096) {
    close(ends[0]);
    close(ends[1]);
    GTEST_SKIP() << "no pipe of one page to be had";
  }
  // Without SA_RESTART a signal ends the waiting write, which returns the
  // part it wrote.
  struct sigaction action {};
  struct sigaction before {};
  interrupted = false;
  action.sa_handler = interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, &before);
  // Bytes of this run's own, which no memory left by an earlier run holds.
  static int runs = 0;
  std::string sent;
  for (int number = ++runs * 100000; sent.size() < 20000; ++number) {
    sent += std::to_string(number) + ' ';
  }
  std::thread writer([&] {
    std::ostringstream stream;
    {
      DescriptorOutput output(stream, ends[1]);
      stream << sent << std::flush;
    }
    close(ends[1]);
  });
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int queued = 0;
  while (ioctl(ends[0], FIONREAD, &queued) == 0 && queued < room &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(queued, room) << "the pipe filled";
  // Read only once the write has returned: with room again it would go on.
  pthread_kill(writer.native_handle(), SIGUSR1);
  while (!interrupted && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::string received;
  char bytes[4096];
  for (ssize_t count; (count = read(ends[0], bytes, sizeof bytes)) != 0;) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) break;
    received.append(bytes, static_cast<std::size_t>(count));
  }
  writer.join();
  close(ends[0]);
  sigaction(SIGUSR1, &before, nullptr);
  EXPECT_EQ(received, sent);
}
