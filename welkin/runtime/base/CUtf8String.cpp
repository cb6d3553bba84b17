// The shared buffer, and everything that edits or cuts it.
#include "welkin/runtime/base/CUtf8String.h"

#include <algorithm>

#include "welkin/runtime/base/CBlock.h"
#include "welkin/runtime/base/CStream.h"
#include "welkin/runtime/base/Memory.h"
#include "welkin/runtime/base/TextCodecs.h"
#include "welkin/runtime/base/Win32.h"

namespace Welkin {

struct CUtf8String::CStrData {
    static constexpr size_t kGranularity = 16;

    CMemoryBlock bytes{0, kGranularity};
    size_t length = 0;  // in characters
};

CUtf8String::CUtf8String(const char* text) : CUtf8String(std::string_view(text ? text : "")) {}

CUtf8String::CUtf8String(std::string_view utf8) {
    std::string mended;
    size_t copied = 0;  // how much of the input `mended` covers
    size_t length = 0;
    for (size_t offset = 0; offset < utf8.size(); ++length) {
        const DecodedChar decoded = DecodeUtf8Char(utf8.substr(offset));
        if (!decoded.wellFormed) {
            mended.append(utf8.substr(copied, offset - copied)).append(EncodeUtf8Char(kReplacementCharacter));
            copied = offset + decoded.byteCount;
        }
        offset += decoded.byteCount;
    }
    AssignWellFormed(copied == 0 ? utf8 : mended.append(utf8.substr(copied)), length);
}

void CUtf8String::AssignWellFormed(std::string_view bytes, size_t length) {
    if (bytes.empty()) {
        Clear();
        return;
    }
    auto data = std::make_shared<CStrData>();
    data->bytes.AssignBytes(bytes.data(), 0, bytes.size());
    data->length = length;
    data_ = std::move(data);
}

void CUtf8String::MakeUnique() {
    if (data_.use_count() > 1) {
        data_ = std::make_shared<CStrData>(*data_);
    } else {
        // Another thread may only just have let go; taking and dropping a reference orders its reads before our writes.
        const std::shared_ptr<CStrData> synchronizer = data_;
    }
}

std::string_view CUtf8String::View() const {
    return data_ ? std::string_view(data_->bytes.As<char>(), data_->bytes.Size()) : std::string_view("");
}

size_t CUtf8String::Length() const {
    return data_ ? data_->length : 0;
}

CUtf8Iterator CUtf8String::End() const {
    return CUtf8Iterator(*this, Length());
}

CUtf8Iterator CUtf8String::LastCharPosition() const {
    CUtf8Iterator position = End();
    position.Previous();
    return position;
}

char32_t CUtf8String::GetMnemonic() const {
    for (CUtf8Iterator position = Begin(); position.FindChar('&'); position.Next()) {
        if (const char32_t marked = position.AdvanceAndGet(); marked != '&') {
            return marked;
        }
    }
    return 0;
}

CUtf8String CUtf8String::Substring(const CUtf8Iterator& from, const CUtf8Iterator& to) const {
    if (from.ByteOffset() >= std::min(to.ByteOffset(), ByteLength())) {
        return {};
    }
    return CUtf8String(View().substr(from.ByteOffset(), to.ByteOffset() - from.ByteOffset()));
}

CUtf8String CUtf8String::SubstringOfLength(const CUtf8Iterator& from, size_t count) const {
    return Substring(from, from + count);
}

void CUtf8String::Replace(const CUtf8Iterator& position, size_t count, const CUtf8String& replacement) {
    const CUtf8String inserted = replacement;  // which may be this very string
    const CUtf8Iterator from = position.HasNext() ? position : End();
    const CUtf8Iterator to = from + count;
    const size_t removedLength = to.Index() - from.Index();
    if (removedLength == Length()) {
        *this = inserted;
        return;
    }

    MakeUnique();
    const std::string_view bytes = inserted.View();
    uint8_t* gap = data_->bytes.Splice(from.ByteOffset(), to.ByteOffset() - from.ByteOffset(), bytes.size());
    CopyBytes(bytes.data(), gap, bytes.size());
    data_->length = data_->length - removedLength + inserted.Length();
}

CUtf8String CUtf8String::CutSubstring(const CUtf8Iterator& position, size_t count) {
    CUtf8String cut = SubstringOfLength(position, count);
    Erase(position, count);
    return cut;
}

void CUtf8String::Truncate(size_t length) {
    if (length < Length()) {
        Erase(CUtf8Iterator(*this, length), Length() - length);
    }
}

size_t CUtf8String::ReplaceAll(const CUtf8String& find, const CUtf8String& replacement) {
    if (find.IsEmpty()) {
        return 0;
    }
    std::string result;
    std::string_view rest = View();
    size_t count = 0;
    for (size_t at = 0; (at = rest.find(find.View())) != std::string_view::npos; ++count) {
        result.append(rest.substr(0, at)).append(replacement.View());
        rest.remove_prefix(at + find.ByteLength());
    }
    if (count > 0) {
        *this = CUtf8String(result.append(rest));
    }
    return count;
}

void CUtf8String::ConvertCRToCRLF() {
    for (CUtf8Iterator position = Begin(); position.FindChar('\r');) {
        if (position.AdvanceAndGet() != '\n') {
            Insert(position, "\n");
        }
    }
}

void CUtf8String::ToUpper() {
    std::wstring units = ToWString();
    ::CharUpperBuffW(units.data(), static_cast<DWORD>(units.size()));
    *this = FromWString(units);
}

void CUtf8String::EnsureNulTerminated() {
    if (!View().ends_with('\0')) {
        AppendRepeated(0, 1);
    }
}

void CUtf8String::WriteToStream(CStream& stream) const {
    stream.WriteUInt32(static_cast<uint32_t>(ByteLength()));
    if (IsNotEmpty()) {
        stream.WriteUInt32(static_cast<uint32_t>(Length()));
        stream.Write(View().data(), ByteLength());
    }
}

void CUtf8String::ReadFromStream(CStream& stream) {
    Clear();
    const uint32_t byteLength = stream.ReadUInt32();
    if (byteLength == 0) {
        return;
    }
    stream.Skip(sizeof(uint32_t));  // the character count, which is not to be trusted
    stream.RequireAvailable(byteLength);
    std::string bytes(byteLength, '\0');
    stream.Read(bytes.data(), bytes.size());
    *this = CUtf8String(bytes);
}

}  // namespace Welkin
