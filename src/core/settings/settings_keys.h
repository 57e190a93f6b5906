#pragma once
/// \file
/// Binds the fields of a settings object to keys of the settings file, so that one list of
/// keys serves both reading and writing. A key list is a function template over an `Io` that
/// names a section and then each key with the field it holds; `KeyReader` fills the fields
/// from the file, taking a missing key's value from a default object, and `KeyWriter` stores
/// them.

#include "settings/settings_values.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace tavrinel {

/// A field may belong to the object itself or to one of the parts it is made of.
template <class Owner, class Obj>
concept Part = std::is_base_of_v<Owner, Obj>;

template <class Obj> class KeyReader {
public:
    /// `defaults` may be `obj` itself when `obj` is freshly made.
    KeyReader(const IniFile& ini, Obj& obj, const Obj& defaults)
        : ini_(ini), obj_(obj), defaults_(defaults) {}

    void Section(std::string name) { section_ = std::move(name); }

    template <class T, Part<Obj> Owner> void operator()(std::string_view key, T Owner::*field) {
        obj_.*field = ReadValue(ini_, section_, key, defaults_.*field);
    }
    template <class T, std::size_t N, Part<Obj> Owner>
    void operator()(std::string_view key, std::array<T, N> Owner::*field, std::size_t i) {
        (obj_.*field)[i] = ReadValue(ini_, section_, key, (defaults_.*field)[i]);
    }
    /// A value that `valid` rejects takes the default.
    template <class T, Part<Obj> Owner, class Pred>
    void Checked(std::string_view key, T Owner::*field, Pred&& valid) {
        T value = ReadValue(ini_, section_, key, defaults_.*field);
        obj_.*field = valid(value) ? value : defaults_.*field;
    }
    template <Part<Obj> Owner>
    void Sort(const std::string& prefix, AdvancedSortColOptions Owner::*field, bool collocation) {
        obj_.*field = ReadSortOptions(ini_, section_, prefix, collocation);
    }

private:
    const IniFile& ini_;
    Obj& obj_;
    const Obj& defaults_;
    std::string section_;
};

template <class Obj> class KeyWriter {
public:
    KeyWriter(IniFile& ini, const Obj& obj) : ini_(ini), obj_(obj) {}

    void Section(std::string name) { section_ = std::move(name); }

    template <class T, Part<Obj> Owner> void operator()(std::string_view key, T Owner::*field) {
        WriteValue(ini_, section_, key, obj_.*field);
    }
    template <class T, std::size_t N, Part<Obj> Owner>
    void operator()(std::string_view key, std::array<T, N> Owner::*field, std::size_t i) {
        WriteValue(ini_, section_, key, (obj_.*field)[i]);
    }
    template <class T, Part<Obj> Owner, class Pred>
    void Checked(std::string_view key, T Owner::*field, Pred&&) {
        (*this)(key, field);
    }
    template <Part<Obj> Owner>
    void Sort(const std::string& prefix, AdvancedSortColOptions Owner::*field, bool collocation) {
        WriteSortOptions(ini_, section_, prefix, obj_.*field, collocation);
    }

private:
    IniFile& ini_;
    const Obj& obj_;
    std::string section_;
};

/// A check for `Checked`: the value lies in [lo, hi].
inline auto InRange(long long lo, long long hi) {
    return [lo, hi](auto value) { return value >= lo && value <= hi; };
}

} // namespace tavrinel
