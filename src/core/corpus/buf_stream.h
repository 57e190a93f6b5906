#pragma once
/// \file
/// The buffered, classifying reader of one corpus file. Stand-in until the reader lands.

namespace tavrinel {

class FileSynchroStream;

class BufStream {
public:
    explicit BufStream(FileSynchroStream& stream) : stream_(stream) {}
    FileSynchroStream& Stream() const { return stream_; }

private:
    FileSynchroStream& stream_;
};

} // namespace tavrinel
