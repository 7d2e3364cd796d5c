// Output layers: stream buffers stacked under std::cout, one job each. A front
// end stacks the ones it needs: the terminal writes to a descriptor, through
// UTF-8 and word wrap; the web page hands the bytes to the page.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

// Stands in for a stream's buffer while alive: collects what is written and
// delivers it in one piece when the stream is flushed or the buffer fills, so
// a layer adds no writes of its own. Restores the stream at the end; each
// derived layer flushes in its own destructor, while its parts still exist.
class OutputLayer : public std::streambuf {
 public:
  explicit OutputLayer(std::ostream& stream);
  ~OutputLayer() override;
  OutputLayer(const OutputLayer&) = delete;
  OutputLayer& operator=(const OutputLayer&) = delete;

 protected:
  // The stream buffer that was in place before this layer.
  std::streambuf* below() const { return below_; }
  // Hands on collected bytes; false when they could not be written.
  virtual bool deliver(const char* data, std::size_t size) = 0;
  // Called after a delivery the stream asked to flush.
  virtual bool flushBelow() { return true; }

  int_type overflow(int_type ch) override;
  int sync() override;

 private:
  bool deliverBuffered();

  std::ostream& stream_;
  std::streambuf* below_;
  char buffer_[8192];
};

// Writes a stream straight to a file descriptor, one write() per flush,
// however the C library would have buffered it. The first failed write marks
// the stream bad and is kept for the program to report.
class DescriptorOutput : public OutputLayer {
 public:
  DescriptorOutput(std::ostream& stream, int descriptor);
  ~DescriptorOutput() override;

  // The errno of the first write that failed, or 0.
  int error() const { return error_; }

 protected:
  bool deliver(const char* data, std::size_t size) override;

 private:
  int descriptor_;
  int error_ = 0;
};

// Translates a stream from Windows-1252, the game's text encoding, to UTF-8.
class Utf8Output : public OutputLayer {
 public:
  explicit Utf8Output(std::ostream& stream);
  ~Utf8Output() override;

 protected:
  bool deliver(const char* data, std::size_t size) override;
  bool flushBelow() override;

 private:
  std::string converted_;
};
