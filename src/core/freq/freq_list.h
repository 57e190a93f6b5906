#pragma once
/// \file
/// The hashed word-frequency list of a language. Stand-in until the frequency list lands.

namespace tavrinel {

class FreqList {};

} // namespace tavrinel
