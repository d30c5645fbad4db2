#pragma once

namespace Engine {

namespace Detail {

/// The enumerators of one `enum class`, found by letting the compiler print candidate values.
class EnumNames {
public:
    /// -1 to 127, then the powers of two that flags use.
    static constexpr int Candidate(int index) { return index <= 128 ? index - 1 : 1 << (index - 122); }
    static constexpr int candidateCount = 144;

    explicit EnumNames(std::string_view printedCandidates);

    std::optional<int> Find(std::string_view name) const;
    /// The name, or the number when it has none.
    std::string NameOf(int value) const;
    std::string List() const;

private:
    std::vector<std::pair<std::string_view, int>> entries;
};

template <auto... values>
const char* PrintValues() {
    return __PRETTY_FUNCTION__;
}

template <class Enum>
const EnumNames& NamesOf() {
    static const EnumNames names([]<int... i>(std::integer_sequence<int, i...>) {
        return PrintValues<static_cast<Enum>(EnumNames::Candidate(i))...>();
    }(std::make_integer_sequence<int, EnumNames::candidateCount>()));
    return names;
}

}

/// The enumerator's name, as content writes it; the number when it has none.
template <class Enum>
std::string EnumName(Enum value) {
    return Detail::NamesOf<Enum>().NameOf(static_cast<int>(value));
}

}
