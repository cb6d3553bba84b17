// A character position inside a CUtf8String.
#pragma once

#include <cstddef>

namespace Welkin {

class CUtf8String;

// Refers to the string object, which must outlive it, and stays valid while nothing before it is edited.
// Every move stops at the ends of the string.
class CUtf8Iterator {
public:
    explicit CUtf8Iterator(const CUtf8String& string, size_t index = 0);
    CUtf8Iterator(CUtf8String&&, size_t = 0) = delete;

    [[nodiscard]] size_t Index() const { return index_; }
    [[nodiscard]] size_t ByteOffset() const { return offset_; }
    [[nodiscard]] bool HasPrevious() const { return index_ > 0; }
    [[nodiscard]] bool HasNext() const;
    // False only on the last character.
    [[nodiscard]] bool IsBeforeLast() const;

    void Seek(size_t index);
    void SeekEnd();
    void Move(ptrdiff_t count);
    void Next();
    void Previous();

    // The character at the position; 0 at the end.
    [[nodiscard]] char32_t Current() const;
    // The current character, then a step forward.
    char32_t NextChar();
    // A step forward, then the current character.
    char32_t AdvanceAndGet();

    // Forward from the current character. Without a match the position is the end. An empty text never matches.
    bool FindChar(char32_t character);
    bool FindString(const CUtf8String& text);
    // Backward from before the current character. Without a match the position is the start.
    bool FindPrevious(char32_t character);

    friend CUtf8Iterator operator+(CUtf8Iterator position, size_t count);
    friend bool operator==(const CUtf8Iterator&, const CUtf8Iterator&) = default;

private:
    const CUtf8String* string_;
    size_t offset_ = 0;
    size_t index_ = 0;
};

}  // namespace Welkin
