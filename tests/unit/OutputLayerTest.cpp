// The output layers that the native editions stack: characters for the
// screen, and the descriptor at the bottom.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <sstream>
#include <string>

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
