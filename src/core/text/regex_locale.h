#pragma once
/// \file
/// A locale that carries one language's character classification to the C library's regular
/// expression compiler, which reads "[[:alpha:]]", "\w" and word boundaries from the calling
/// thread's locale. Each language gets its own locale object; nothing process-wide changes.

#include "text/char_classes.h"

#include <array>
#include <locale.h>

namespace tavrinel {

class RegexLocale {
public:
    explicit RegexLocale(const CharClassTable& classes);
    RegexLocale(const RegexLocale&) = delete;
    RegexLocale& operator=(const RegexLocale&) = delete;

    /// Makes a `RegexLocale` the calling thread's locale while it lives; only compilation needs
    /// it, since a compiled pattern keeps the classes it was built with.
    class Use {
    public:
        explicit Use(const RegexLocale& locale);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        locale_t previous_;
    };

    /// Word boundaries ("\b", "\<", ...) follow the language for ASCII bytes too. The library
    /// fixes ASCII word characters unless the locale data says otherwise; we tell it so through
    /// a private copy of that data, which is used only when a start-up self-test proves it works.
    static bool WordBoundariesFollowLanguage();

private:
    /// The 384 entries -128..255 that the C library indexes through `__ctype_b`.
    std::array<unsigned short, 384> ctype_{};
    __locale_struct locale_;
};

} // namespace tavrinel
