#pragma once
/// \file
/// The two ways core reports that an operation cannot go on.

#include <stdexcept>
#include <string>

namespace tavrinel {

/// A failure the user must be told about. The text is shown as it stands, so it is always a
/// complete, user-readable message ("Unable to open file: x.").
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A quiet refusal: the operation ends (or a hit is dropped) and nothing is shown.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

} // namespace tavrinel
