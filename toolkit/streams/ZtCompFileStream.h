//===- toolkit/streams/ZtCompFileStream.h - Compressed streams --*- C++ -*-===//
//
// What ZtCompIFStream and ZtCompOFStream share: a standard file stream whose
// file buffer is opened either on the file itself or on the stream's end of
// the pipe to an external program, the buffer that lets the data run at the
// program's speed, and closing that waits for the program.
//
//===----------------------------------------------------------------------===//

#ifndef LW_TOOLKIT_STREAMS_ZTCOMPFILESTREAM_H
#define LW_TOOLKIT_STREAMS_ZTCOMPFILESTREAM_H

#include "toolkit/streams/ZtCompressionPipe.h"
#include "toolkit/streams/ZtStreamBuffer.h"
#include "toolkit/text/ZtStatus.h"
#include "toolkit/text/ZtStr.h"

#include <ios>
#include <memory>

template <class FileStream> class ZtCompFileStream : public FileStream {
public:
  /// Closes, waiting for the program, then removes the pipe.
  ~ZtCompFileStream() override {
    close();
    removePipe();
  }

  /// Closes the file; when a program was started waits for it and sets the
  /// fail state (after pushing its messages) when it failed.
  void close() {
    if (this->rdbuf()->close() == nullptr)
      this->setstate(std::ios_base::failbit);
    if (!pipe_.finish())
      this->setstate(std::ios_base::failbit);
  }

  /// The number taken from the class's instance counter at construction.
  int instanceNumber() const { return instanceNumber_; }
  /// The name of the pipe's stream end, null while there is no pipe.
  const ZtStr &pipePath() const { return pipePath_; }

protected:
  /// direction is std::ios_base::out for writing, std::ios_base::in for
  /// reading; check is the readable or writable check of that direction.
  ZtCompFileStream(int instanceNumber, std::ios_base::openmode direction,
                   bool (*check)(const char *))
      : instanceNumber_(instanceNumber), direction_(direction), check_(check),
        pipe_(direction == std::ios_base::out ? ZtCompressionPipe::Compress
                                              : ZtCompressionPipe::Decompress),
        buffer_(new char[ztStreamBufferSize]) {
    this->rdbuf()->pubsetbuf(buffer_.get(), ztStreamBufferSize);
  }

  /// Closes first when a program from an earlier open still runs.
  void closeRunningProgram() {
    if (pipe_.running())
      close();
  }

  /// Opens the file itself after its check.
  void openPlain(const ZtStr &path, std::ios_base::openmode mode) {
    if (check_(path.cStr()) && openBuffer(path, mode))
      this->clear();
    else
      this->setstate(std::ios_base::failbit);
  }

  /// Opens through the program of kind: the check, the pipe, the test for a
  /// pending error, the program, then the stream's end of the pipe.
  /// Messages name the file shownName when it is not null.
  void openCompressed(const ZtStr &path, const ZtStr &kind,
                      std::ios_base::openmode mode,
                      const ZtStr &shownName = ZtStr()) {
    if (!check_(path.cStr())) {
      this->setstate(std::ios_base::failbit);
      return;
    }
    createPipe();
    if (ztStatus.hasError() || startProgram(path, kind, shownName).isNull()) {
      this->setstate(std::ios_base::failbit);
      return;
    }
    if (pipe_.openStreamEnd(
            [&](const ZtStr &name) { return openBuffer(name, mode); }))
      this->clear();
    else
      this->setstate(std::ios_base::failbit);
  }

  /// Starts the compressor (writing) or decompressor (reading) of kind on
  /// path; the pipe name, or null.
  ZtStr startProgram(const ZtStr &path, const ZtStr &kind,
                     const ZtStr &shownName = ZtStr()) {
    return pipe_.startProgram(kind, path, shownName) ? pipePath_ : ZtStr();
  }

  void createPipe() {
    if (pipe_.create())
      pipePath_ = pipe_.streamEndName();
  }

  void removePipe() {
    pipe_.remove();
    pipePath_.release();
  }

private:
  bool openBuffer(const ZtStr &name, std::ios_base::openmode mode) {
    return this->rdbuf()->open(name.cStr(), mode | direction_) != nullptr;
  }

  ZtStr pipePath_;
  int instanceNumber_;
  std::ios_base::openmode direction_;
  bool (*check_)(const char *);
  ZtCompressionPipe pipe_;
  std::unique_ptr<char[]> buffer_;
};

#endif // LW_TOOLKIT_STREAMS_ZTCOMPFILESTREAM_H
