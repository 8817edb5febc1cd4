// The Windows-1252 boundary: every byte string read from a file becomes UTF-8 text and goes back to
// exactly the same bytes; text goes to bytes as the system's own Windows-1252 converter (ICU, through
// Qt) maps it, a character outside the code page as "?". Fixed texts of records keep their bytes
// through a round trip by their text, and the text functions count the characters of such text.
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <unordered_map>

#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/FixedString.h"
#include "platform/runtime/Strings.h"

namespace {

// Strict UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool ValidUtf8(std::string_view s, std::size_t* count = nullptr) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t len;
        char32_t cp;
        if (c < 0x80) { len = 1; cp = c; }
        else if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else return false;
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    if (count) *count = n;
    return true;
}

std::string SystemDecode(std::string_view bytes) {
    static QStringDecoder decoder("windows-1252");
    decoder.resetState();
    const QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError()) fuzz::Fail("the system's Windows-1252 decoder refused bytes", fuzz::Shown(bytes));
    return text.toStdString();
}

// The byte the system's converter gives one character, '?' when the code page has no such character
// (only mappings that decode back to the same character count: no best-fit substitutes).
char SystemEncodeOneUncached(char32_t cp) {
    const QString one = QString::fromUcs4(&cp, 1);
    QStringEncoder encoder("windows-1252");
    const QByteArray bytes = encoder(one);
    if (encoder.hasError() || bytes.size() != 1) return '?';
    QStringDecoder decoder("windows-1252");
    if (QString(decoder(bytes)) != one) return '?';
    return bytes[0];
}

char SystemEncodeOne(char32_t cp) {
    static std::unordered_map<char32_t, char> known;
    auto it = known.find(cp);
    if (it == known.end()) it = known.emplace(cp, SystemEncodeOneUncached(cp)).first;
    return it->second;
}

void CheckBytesToTextAndBack(const std::string& bytes) {
    const std::string text = rt::FromCp1252(bytes);
    std::size_t characters = 0;
    FUZZ_CHECK(ValidUtf8(text, &characters), fuzz::Shown(bytes) + " -> " + fuzz::Shown(text));
    FUZZ_CHECK(characters == bytes.size(), fuzz::Shown(bytes));
    FUZZ_CHECK(text == SystemDecode(bytes), fuzz::Shown(bytes) + " -> " + fuzz::Shown(text));
    FUZZ_CHECK(rt::ToCp1252(text) == bytes, fuzz::Shown(bytes) + " -> " + fuzz::Shown(rt::ToCp1252(text)));

    // The text functions count characters, one per byte of the file.
    FUZZ_CHECK(rt::Len(text) == static_cast<long>(bytes.size()), fuzz::Shown(bytes));
    const long n = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % (bytes.size() + 2);
    FUZZ_CHECK(rt::Left(text, n) + rt::Mid(text, n + 1) == text, fuzz::Shown(bytes));
    FUZZ_CHECK(rt::ToCp1252(rt::Left(text, n)) == bytes.substr(0, static_cast<std::size_t>(n)), fuzz::Shown(bytes));
    const long k = std::min<long>(n, rt::Len(text));
    FUZZ_CHECK(rt::Right(text, k) == rt::Mid(text, rt::Len(text) - k + 1), fuzz::Shown(bytes));
    const std::string upper = rt::UCase(text);
    const std::string lower = rt::LCase(text);
    FUZZ_CHECK(rt::Len(upper) == rt::Len(text) && rt::Len(lower) == rt::Len(text), fuzz::Shown(bytes));
    FUZZ_CHECK(rt::UCase(upper) == upper && rt::LCase(lower) == lower, fuzz::Shown(bytes));
    FUZZ_CHECK(rt::UCase(lower) == upper && rt::LCase(upper) == lower, fuzz::Shown(bytes));
    FUZZ_CHECK(rt::InStr(1, upper, rt::UCase(rt::Mid(text, 1, 3)), true) == (text.empty() ? 0 : 1), fuzz::Shown(bytes));
    FUZZ_CHECK(rt::InStr(1, text, rt::Mid(lower, 1, 3), false) == (text.empty() ? 0 : 1), fuzz::Shown(bytes));

    // A fixed text of a record: its bytes survive being shown as text and assigned back.
    rt::FixedString<32> field;
    const std::string head = bytes.substr(0, 32);
    field.SetBytes(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(head.data()), head.size()));
    std::string expected = head;
    expected.resize(32, ' ');
    FUZZ_CHECK(std::string(field.Data(), 32) == expected, fuzz::Shown(head));
    rt::FixedString<32> copy;
    copy = field.Text();
    FUZZ_CHECK(copy == field, fuzz::Shown(head));
    std::string trimmed = expected;
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\0')) trimmed.pop_back();
    FUZZ_CHECK(field.Trimmed() == SystemDecode(trimmed), fuzz::Shown(head));
}

void CheckTextToBytes(const std::string& text) {
    const std::string bytes = rt::ToCp1252(text);
    // Whatever the text, its bytes come back from their text unchanged.
    FUZZ_CHECK(rt::ToCp1252(rt::FromCp1252(bytes)) == bytes, fuzz::Shown(text));
    std::size_t characters = 0;
    if (!ValidUtf8(text, &characters)) return;
    FUZZ_CHECK(bytes.size() == characters, fuzz::Shown(text) + " -> " + fuzz::Shown(bytes));
    const QString q = QString::fromStdString(text);
    std::string expected;
    for (char32_t cp : q.toUcs4()) expected += SystemEncodeOne(cp);
    FUZZ_CHECK(bytes == expected, fuzz::Shown(text) + " -> " + fuzz::Shown(bytes) + ", system " + fuzz::Shown(expected));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    if (fuzz::SeedFolder()) {
        std::string every;
        for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
        fuzz::WriteSeed("every-byte", every);
        fuzz::WriteSeed("caption", "Vitesse \xE9lev\xE9\x65 \x80 \x96 \x85\r\n");
        fuzz::WriteSeed("utf8-text", "Ann\xC3\xA9\x65 \xE2\x82\xAC \xE2\x80\x94 \xC5\x93 \xE4\xB8\xAD \xF0\x9F\x9A\x80");
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    CheckBytesToTextAndBack(input);
    CheckTextToBytes(input);
    return 0;
}
