#include "welkin/runtime/base/CUtf8Iterator.h"

#include <algorithm>

#include "welkin/runtime/base/CUtf8String.h"
#include "welkin/runtime/base/TextCodecs.h"

namespace Welkin {
namespace {

std::string_view BytesFrom(const CUtf8String& string, size_t offset) {
    return string.View().substr(std::min(offset, string.ByteLength()));
}

}  // namespace

CUtf8Iterator::CUtf8Iterator(const CUtf8String& string, size_t index) : string_(&string) {
    Seek(index);
}

bool CUtf8Iterator::HasNext() const {
    return offset_ < string_->ByteLength();
}

bool CUtf8Iterator::IsBeforeLast() const {
    return index_ + 1 != string_->Length();
}

void CUtf8Iterator::Seek(size_t index) {
    if (index >= string_->Length()) {
        SeekEnd();
    } else if (index >= index_) {
        offset_ += Utf8ByteLength(BytesFrom(*string_, offset_), index - index_);
        index_ = index;
    } else {
        while (index_ > index) {
            Previous();
        }
    }
}

void CUtf8Iterator::SeekEnd() {
    offset_ = string_->ByteLength();
    index_ = string_->Length();
}

void CUtf8Iterator::Move(ptrdiff_t count) {
    Seek(static_cast<size_t>(std::max<ptrdiff_t>(static_cast<ptrdiff_t>(index_) + count, 0)));
}

void CUtf8Iterator::Next() {
    Seek(index_ + 1);
}

void CUtf8Iterator::Previous() {
    if (!HasPrevious()) {
        return;
    }
    const std::string_view before = string_->View().substr(0, offset_);
    const auto lead = std::find_if_not(before.rbegin(), before.rend(), IsUtf8Continuation);
    offset_ = lead == before.rend() ? 0 : static_cast<size_t>(before.rend() - lead) - 1;
    --index_;
}

char32_t CUtf8Iterator::Current() const {
    return HasNext() ? DecodeUtf8Char(BytesFrom(*string_, offset_)).character : 0;
}

char32_t CUtf8Iterator::NextChar() {
    const char32_t character = Current();
    Next();
    return character;
}

char32_t CUtf8Iterator::AdvanceAndGet() {
    Next();
    return Current();
}

bool CUtf8Iterator::FindChar(char32_t character) {
    while (HasNext() && Current() != character) {
        Next();
    }
    return HasNext();
}

bool CUtf8Iterator::FindString(const CUtf8String& text) {
    if (text.IsEmpty()) {
        SeekEnd();
    }
    while (HasNext() && !BytesFrom(*string_, offset_).starts_with(text.View())) {
        Next();
    }
    return HasNext();
}

bool CUtf8Iterator::FindPrevious(char32_t character) {
    while (HasPrevious()) {
        Previous();
        if (Current() == character) {
            return true;
        }
    }
    return false;
}

CUtf8Iterator operator+(CUtf8Iterator position, size_t count) {
    position.Seek(position.index_ + std::min(count, position.string_->Length()));
    return position;
}

}  // namespace Welkin
