// Output layers: stream buffers stacked under std::cout, one job each. A front
// end stacks the ones it needs: the terminal writes to a descriptor, through
// UTF-8 and word wrap; the Windows console takes UTF-16, through word wrap.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string_view>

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

// Writes `text` to std::cout, through the layers in place, and flushes it
// there, for the player to see now; false when that failed.
bool writeAndFlush(std::string_view text);
