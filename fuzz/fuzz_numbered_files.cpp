// Numbered files over arbitrary content: Line Input and Input # on any bytes; lines written by
// Print # and fields written by Write # that read back as written; Get and Put on Random and Binary
// files, checked operation by operation against a plain model of the file's bytes.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every mode reads and writes this one scratch path, so each input overwrites whatever file the
// input before it left.
std::string FilePath() { return fuzz::ScratchFolder() + "/work/numbered.dat"; }

// Turns a call into the runtime error number it raised, or 0 when it returned; any other exception
// is not caught here and goes on to the fuzzer.
int ErrorOf(auto&& call) {
    try {
        call();
    } catch (const rt::RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

// %.17g prints enough digits to tell any two Doubles apart, so the failure messages show the exact
// values that were compared.
std::string Num(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

// The lines of a text file as any reader of text files sees them: CR LF, LF or a lone CR ends a line,
// and the end of the file ends the last one.
std::vector<std::string> LinesOf(const std::string& content) {
    std::vector<std::string> lines;
    std::string line;
    // open is true only while characters follow the last line end, so content that ends in a line
    // end adds no empty last line: "a\n" gives one line, "a\n\n" gives two with the second empty,
    // and empty content gives none.
    bool open = false;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            // A CR directly followed by LF is a single line end: skipping the LF keeps "a\r\nb" at
            // two lines rather than three with an empty one between.
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

// Line Input reads every line of any content exactly, then raises 62; Input # and the positions
// over the same content raise nothing but the runtime's errors.
void TextReading(fuzz::Reader& in) {
    // The file's content is one chunk; the bytes after it drive the operations of the second pass.
    const std::string content = in.Chunk();
    fuzz::WriteFile(FilePath(), content);
    const int f = rt::FreeFile();
    rt::Open(FilePath(), rt::OpenMode::Input, f);
    const std::vector<std::string> expected = LinesOf(content);
    std::vector<std::string> lines;
    for (;;) {
        // Eof must turn true exactly when every expected line has been read; for empty content it
        // is already true before the first Line Input.
        FUZZ_CHECK(rt::Eof(f) == (lines.size() == expected.size()), fuzz::Shown(content));
        std::string line;
        const int error = ErrorOf([&] { line = rt::LineInput(f); });
        if (error) {
            FUZZ_CHECK(error == rt::ErrInputPastEnd, fuzz::Shown(content) + " raised " + std::to_string(error));
            break;
        }
        // Converted with ToCp1252 before comparing with the raw byte lines that LinesOf gives.
        lines.push_back(rt::ToCp1252(line));
        // Each line uses at least one byte of content, a character or its end, so more lines than
        // bytes means the reader keeps returning lines without moving forward.
        FUZZ_CHECK(lines.size() <= content.size(), fuzz::Shown(content));
    }
    FUZZ_CHECK(lines == expected, fuzz::Shown(content) + ": " + std::to_string(lines.size()) + " lines read");
    rt::Close(f);

    // Reopened so that the operations start at the first byte, whatever the Line Input pass left.
    rt::Open(FilePath(), rt::OpenMode::Input, f);
    // At most 256 operations, and none once the input runs out, which bounds the time each input
    // takes.
    for (int step = 0; step < 256 && !in.Empty(); ++step) {
        const std::uint8_t op = in.U8();
        FUZZ_RAISES_ONLY_RUNTIME({
            switch (op % 9) {
                case 0: (void)rt::InputField(f); break;
                case 1: {
                    double v = 0;
                    rt::InputOne(f, v);
                    FUZZ_CHECK(std::isfinite(v), fuzz::Shown(content));
                    break;
                }
                case 2: {
                    long v = 0;
                    rt::InputOne(f, v);
                    break;
                }
                case 3: {
                    int v = 0;
                    rt::InputOne(f, v);
                    break;
                }
                // op / 9 is 0 to 28, so the count asked for runs from -2 to 26, with zero and
                // negative counts included.
                case 4: (void)rt::InputChars(f, static_cast<long>(op / 9) - 2); break;
                case 5: (void)rt::LineInput(f); break;
                // U16 - 1 gives -1 to 65534: positions below the first byte, 0 itself, and
                // positions far past a short file's end.
                case 6: rt::Seek(f, static_cast<long long>(in.U16()) - 1); break;
                case 7: {
                    std::string field;
                    double number = 0;
                    rt::Input(f, field, number);
                    break;
                }
                case 8: (void)rt::Loc(f); break;
            }
        });
        // The reading position is a byte of the file, and the end is where the bytes end.
        const long long position = rt::Seek(f);
        FUZZ_CHECK(position >= 1, fuzz::Shown(content));
        FUZZ_CHECK(rt::Eof(f) == (position - 1 >= static_cast<long long>(content.size())),
                   fuzz::Shown(content) + " at " + std::to_string(position));
        // No operation of this pass writes, so LOF must stay the length of the content.
        FUZZ_CHECK(rt::LOF(f) == static_cast<long long>(content.size()), fuzz::Shown(content));
    }
    rt::Close(f);
}

// Text as it survives the code page: the bytes of the input as Windows-1252 text.
std::string TextFrom(fuzz::Reader& in, bool allowQuotes, bool allowLineEnds) {
    // U8 % 48 takes 0 to 47 bytes of the input.
    std::string bytes = in.Bytes(in.U8() % 48);
    for (char& c : bytes) {
        // A quote inside a quoted Write # field could not be told apart from its closing quote, so
        // WriteThenInput asks for none; PrintThenLineInput reads lines back, so it asks for no
        // line ends instead.
        if (!allowQuotes && c == '"') c = '\'';
        if (!allowLineEnds && (c == '\r' || c == '\n')) c = ' ';
    }
    return rt::FromCp1252(bytes);
}

// Write # fields read back by Input #: texts as written, numbers to 15 digits, across lines.
void WriteThenInput(fuzz::Reader& in) {
    // One Write # field of the kind the input byte chose; only the member of that kind is set.
    struct Item {
        int kind;  // 0 text, 1 Double, 2 whole number, 3 Boolean
        std::string text;
        double number = 0;
        long long whole = 0;
        bool flag = false;
    };
    std::vector<std::vector<Item>> lines(1);
    for (int k = 0; k < 24 && !in.Empty(); ++k) {
        const std::uint8_t kind = in.U8();
        // kind % 4 picks the field's type; bit 0x10 of the same byte is the Boolean's value, and
        // bit 0x80 starts a new line after the field.
        Item item{kind % 4, {}};
        switch (item.kind) {
            case 0: item.text = TextFrom(in, false, true); break;
            case 1: item.number = in.Double(); break;
            // A shift of 0 to 63 bits spreads the whole numbers over every size, from the full
            // 64-bit range down to 0 or -1.
            case 2: item.whole = static_cast<long long>(in.U64()) >> (in.U8() % 64); break;
            case 3: item.flag = kind & 0x10; break;
        }
        lines.back().push_back(item);
        if (kind & 0x80) lines.emplace_back();
    }
    // An empty line at the end would stay unread after the last field.
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    const int f = rt::FreeFile();
    rt::Open(FilePath(), rt::OpenMode::Output, f);
    for (const auto& line : lines) {
        std::vector<rt::WriteItem> items;
        for (const Item& item : line) {
            switch (item.kind) {
                case 0: items.push_back(rt::MakeWriteItem(item.text)); break;
                case 1: items.push_back(rt::MakeWriteItem(item.number)); break;
                case 2: items.push_back(rt::MakeWriteItem(item.whole)); break;
                case 3: items.push_back(rt::MakeWriteItem(item.flag)); break;
            }
        }
        // Each inner vector becomes one WriteList call, that is, one written line.
        rt::WriteList(f, items);
    }
    rt::Close(f);
    // The file's bytes are kept only for the failure messages.
    const std::string file = fuzz::ReadFile(FilePath());

    rt::Open(FilePath(), rt::OpenMode::Input, f);
    for (const auto& line : lines) {
        for (const Item& item : line) {
            switch (item.kind) {
                case 0: {
                    std::string text;
                    rt::InputOne(f, text);
                    FUZZ_CHECK(text == item.text, fuzz::Shown(item.text) + " read as " + fuzz::Shown(text) + " from " + fuzz::Shown(file));
                    break;
                }
                case 1: {
                    // For an infinity or NaN, the field is compared as text with NumberText of the
                    // value, not read as a number.
                    if (!std::isfinite(item.number)) {
                        FUZZ_CHECK(rt::InputField(f) == rt::NumberText(item.number), fuzz::Shown(file));
                        break;
                    }
                    char buf[64];
                    // %.14e keeps 15 significant digits, the precision a Double is written with;
                    // for example, 0.1 gives 1.00000000000000e-01, which reads back as 0.1.
                    std::snprintf(buf, sizeof buf, "%.14e", item.number);
                    const double expected = std::strtod(buf, nullptr);
                    double v = 0;
                    const int error = ErrorOf([&] { rt::InputOne(f, v); });
                    // A value that rounds past the largest Double must raise the overflow error:
                    // 1.7976931348623157e308 gives 1.79769313486232e+308, which strtod turns into
                    // an infinity.
                    if (std::isinf(expected)) FUZZ_CHECK(error == rt::ErrOverflow, Num(item.number));
                    else FUZZ_CHECK(error == 0 && v == expected, Num(item.number) + " read as " + Num(v) + " from " + fuzz::Shown(file));
                    break;
                }
                case 2: {
                    // A whole number within a Long is read into a long; a larger one is read into
                    // a Double and compared with the number converted to a Double.
                    if (item.whole >= -2147483648LL && item.whole <= 2147483647LL) {
                        long v = 0;
                        rt::InputOne(f, v);
                        FUZZ_CHECK(v == item.whole, std::to_string(item.whole) + " read as " + std::to_string(v));
                    } else {
                        double v = 0;
                        rt::InputOne(f, v);
                        FUZZ_CHECK(v == static_cast<double>(item.whole), std::to_string(item.whole) + " read as " + Num(v));
                    }
                    break;
                }
                case 3:
                    // A Boolean is read as its raw field, which must be #TRUE# or #FALSE#.
                    FUZZ_CHECK(rt::InputField(f) == (item.flag ? "#TRUE#" : "#FALSE#"), fuzz::Shown(file));
                    break;
            }
        }
    }
    // After the last field nothing is left: Eof must be true, and one more field must raise
    // ErrInputPastEnd.
    FUZZ_CHECK(rt::Eof(f), fuzz::Shown(file));
    FUZZ_CHECK(ErrorOf([&] { (void)rt::InputField(f); }) == rt::ErrInputPastEnd, fuzz::Shown(file));
    rt::Close(f);
}

// Print # lines (texts, numbers, zones, tabs, blanks) read back by Line Input as PrintText lays them out.
void PrintThenLineInput(fuzz::Reader& in) {
    std::string expected;
    const int f = rt::FreeFile();
    // The first pass creates the file with Output and the second adds to it with Append, so
    // expected collects the lines of both passes.
    for (int pass = 0; pass < 2; ++pass) {
        rt::Open(FilePath(), pass == 0 ? rt::OpenMode::Output : rt::OpenMode::Append, f);
        // Each pass writes 0 to 7 lines, and each line has 0 to 5 items before the closing one.
        const int lineCount = in.U8() % 8;
        for (int line = 0; line < lineCount; ++line) {
            std::vector<rt::PrintItem> items;
            const int itemCount = in.U8() % 6;
            for (int k = 0; k < itemCount; ++k) {
                const std::uint8_t kind = in.U8();
                switch (kind % 6) {
                    case 0: items.push_back(rt::MakePrintItem(TextFrom(in, true, false))); break;
                    case 1: items.push_back(rt::MakePrintItem(in.Double())); break;
                    case 2: items.push_back(rt::MakePrintItem(static_cast<long long>(in.I32()))); break;
                    case 3: items.push_back(rt::MakePrintItem(rt::NextZone)); break;
                    // kind / 6 is 0 to 42, so Tab and Spc get -2 to 40, with zero and negative
                    // widths included.
                    case 4: items.push_back(rt::MakePrintItem(rt::Tab{static_cast<int>(kind / 6) - 2})); break;
                    case 5: items.push_back(rt::MakePrintItem(rt::Spc{static_cast<int>(kind / 6) - 2})); break;
                }
            }
            // The line is closed whatever the last item.
            items.push_back(rt::MakePrintItem(""));
            rt::PrintList(f, items);
            // Once the closing item is printed, the print column must be back at 1, the start of
            // the next line.
            FUZZ_CHECK(rt::PrintColumn(f) == 1, "column after a closed line");
            // PrintText lays out the same items into the expected line, which is then ended by CR
            // LF.
            expected += rt::PrintText(items) + "\r\n";
        }
        rt::Close(f);
    }
    const std::string file = fuzz::ReadFile(FilePath());
    // The file must hold the expected text in the code page, byte for byte.
    FUZZ_CHECK(file == rt::ToCp1252(expected), fuzz::Shown(file) + " instead of " + fuzz::Shown(rt::ToCp1252(expected)));
    rt::Open(FilePath(), rt::OpenMode::Input, f);
    std::vector<std::string> lines;
    while (!rt::Eof(f)) lines.push_back(rt::ToCp1252(rt::LineInput(f)));
    rt::Close(f);
    FUZZ_CHECK(lines == LinesOf(file), fuzz::Shown(file));
}

// Get and Put against a model of the file: its bytes, the next position and the end-of-file flag.
void RecordsAndBytes(fuzz::Reader& in, bool random) {
    const std::uint16_t lengthField = in.U16();
    const int asked = random ? lengthField % 700 : 0;
    // A Random file asks for 0 to 699, and 0 gets the length 128; a Binary file passes 0 and
    // counts in single bytes. For example, a lengthField of 716 gives records of 16 bytes.
    const long long length = random ? (asked == 0 ? 128 : asked) : 1;
    std::string model = in.Chunk();
    fuzz::WriteFile(FilePath(), model);
    const int f = rt::FreeFile();
    rt::Open(FilePath(), random ? rt::OpenMode::Random : rt::OpenMode::Binary, f, asked);
    FUZZ_CHECK(rt::RecordLength(f) == length, std::to_string(asked));
    // next and pastEnd model the runtime's next position (a record or a byte, counted from 1) and
    // its end-of-file flag.
    long long next = 1;
    bool pastEnd = false;
    const std::string what = random ? "Random, length " + std::to_string(length) : "Binary";

    // A position near the file (where writing is cheap), below 1, or anywhere up to beyond a Long.
    auto position = [&](std::uint8_t how) -> long long {
        // The count of whole records in the model; the default case picks 1 to units + 8, so some
        // positions fall a few records past the end.
        const long long units = static_cast<long long>(model.size()) / length;
        switch (how % 8) {
            case 0: {
                // U64 shifted by 1 to 63 bits stays below 2^63, so negating it cannot overflow;
                // bit 0x80 of how picks the sign.
                const auto far = static_cast<long long>(in.U64() >> (1 + in.U8() % 63));
                return how & 0x80 ? -far : far;
            }
            // (how >> 3) % 3 gives 0 to 2: the largest Long, or one or two positions past it.
            case 1: return 2147483647LL + (how >> 3) % 3;
            default: return 1 + static_cast<long long>(in.U16() % (units + 8));
        }
    };
    auto expectedError = [&](long long pos, std::size_t size) {
        // A position outside 1 to the largest Long fails first; after that, and only for Random,
        // data longer than a record fails.
        if (pos < 1 || pos > 2147483647LL) return static_cast<int>(rt::ErrBadRecordNumber);
        if (random && static_cast<long long>(size) > length) return static_cast<int>(rt::ErrBadRecordLength);
        return 0;
    };
    auto modelGet = [&](long long pos, std::size_t size) {
        std::string bytes(size, '\0');
        const long long offset = (pos - 1) * length;
        for (std::size_t k = 0; k < size; ++k)
            if (offset + static_cast<long long>(k) < static_cast<long long>(model.size())) bytes[k] = model[static_cast<std::size_t>(offset) + k];
        const bool shortRead = offset + static_cast<long long>(size) > static_cast<long long>(model.size());
        // A read that reaches past the end sets Eof, and so does an empty read at or beyond it.
        // For example, with "0123456789" as a Binary file, a Get of 4 at position 8 gives "789"
        // and one zero, sets pastEnd, and moves next to 12.
        pastEnd = shortRead || (size == 0 && offset >= static_cast<long long>(model.size()));
        // A Random access moves on one record whatever the size; a Binary access moves by the
        // number of bytes.
        next = random ? pos + 1 : pos + static_cast<long long>(size);
        return bytes;
    };
    auto modelPut = [&](long long pos, const std::string& bytes) {
        const std::size_t offset = static_cast<std::size_t>((pos - 1) * length);
        // The file grows to hold the data, and a Random Put also pads a file shorter than the end
        // of its record with zeros up to that end.
        if (!bytes.empty() && model.size() < offset + bytes.size()) model.resize(offset + bytes.size(), '\0');
        if (!bytes.empty()) model.replace(offset, bytes.size(), bytes);
        if (random && model.size() < offset + static_cast<std::size_t>(length)) model.resize(offset + static_cast<std::size_t>(length), '\0');
        // Any Put clears the end-of-file flag.
        pastEnd = false;
        next = random ? pos + 1 : pos + static_cast<long long>(bytes.size());
    };
    // Writing is modelled only near the file, so that a write never makes a file of gigabytes.
    auto cheap = [&](long long pos) { return pos >= 1 && (pos - 1) * length <= static_cast<long long>(model.size()) + 8 * length + 64; };

    for (int step = 0; step < 64 && !in.Empty(); ++step) {
        const std::uint8_t op = in.U8();
        switch (op % 6) {
            case 0:
            case 1: {  // Get, at a position or at the next one
                const bool atNext = op % 6 == 1;
                const long long pos = atNext ? next : position(in.U8());
                // A Random Get asks for 0 to length + 2 bytes, so some ask for more than a record
                // and must raise ErrBadRecordLength; a Binary Get asks for 0 to 79.
                const std::size_t size = in.U8() % (random ? static_cast<std::size_t>(length) + 3 : 80);
                // The 0xAA fill shows any byte that a Get leaves unwritten.
                Bytes buffer(size, 0xAA);
                const int error = ErrorOf([&] {
                    if (atNext) rt::Get(f, std::span<std::uint8_t>(buffer));
                    else rt::Get(f, pos, std::span<std::uint8_t>(buffer));
                });
                FUZZ_CHECK(error == expectedError(pos, size), what + ": Get at " + std::to_string(pos) + " of " +
                                                                  std::to_string(size) + " raised " + std::to_string(error));
                if (error == 0) {
                    const std::string expected = modelGet(pos, size);
                    FUZZ_CHECK(std::string(buffer.begin(), buffer.end()) == expected,
                               what + ": Get at " + std::to_string(pos) + " gave " + fuzz::Shown(std::string(buffer.begin(), buffer.end())) +
                                   " instead of " + fuzz::Shown(expected));
                }
                break;
            }
            case 2:
            case 3: {  // Put, at a position or at the next one
                const bool atNext = op % 6 == 3;
                const long long pos = atNext ? next : position(in.U8());
                const std::string bytes = in.Bytes(in.U8() % (random ? static_cast<std::size_t>(length) + 3 : 80));
                const int expected = expectedError(pos, bytes.size());
                // A valid Put far from the file is skipped, neither done nor modelled; an invalid
                // one is still tried, because it must raise its error.
                if (expected == 0 && !cheap(pos)) break;
                const std::span<const std::uint8_t> buffer(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
                const int error = ErrorOf([&] {
                    if (atNext) rt::Put(f, buffer);
                    else rt::Put(f, pos, buffer);
                });
                FUZZ_CHECK(error == expected, what + ": Put at " + std::to_string(pos) + " of " + std::to_string(bytes.size()) +
                                                  " raised " + std::to_string(error));
                if (error == 0) modelPut(pos, bytes);
                break;
            }
            case 4: {  // Seek
                const long long pos = position(in.U8());
                const int error = ErrorOf([&] { rt::Seek(f, pos); });
                // Seek must accept any position from 1 to the largest Long, however far past the
                // file's end.
                FUZZ_CHECK(error == (pos < 1 || pos > 2147483647LL ? rt::ErrBadRecordNumber : 0), what + ": Seek " + std::to_string(pos));
                if (error == 0) {
                    next = pos;
                    pastEnd = false;
                }
                break;
            }
            case 5:
                if (random) {
                    const long long pos = position(in.U8());
                    if (pos >= 1 && pos <= 2147483647LL) {
                        // modelGet both gives the expected record and moves next and pastEnd as
                        // the Get it models does.
                        const Bytes record = rt::GetRecord(f, pos);
                        FUZZ_CHECK(std::string(record.begin(), record.end()) == modelGet(pos, static_cast<std::size_t>(length)),
                                   what + ": GetRecord " + std::to_string(pos));
                    }
                }
                break;
        }
        // After each operation, the runtime's length, position, Loc and Eof must agree with the
        // model; Loc is one less than the next position, and Eof also holds for an empty file that
        // is still at its start.
        FUZZ_CHECK(rt::LOF(f) == static_cast<long long>(model.size()), what + ": LOF " + std::to_string(rt::LOF(f)) +
                                                                          " instead of " + std::to_string(model.size()));
        FUZZ_CHECK(rt::Seek(f) == next, what + ": Seek() " + std::to_string(rt::Seek(f)) + " instead of " + std::to_string(next));
        FUZZ_CHECK(rt::Loc(f) == next - 1, what + ": Loc");
        FUZZ_CHECK(rt::Eof(f) == (pastEnd || (next == 1 && model.empty())), what + ": Eof after operation " + std::to_string(step));
        // RecordCount counts whole records only: a 36-byte file of 16-byte records has 2.
        if (random) FUZZ_CHECK(rt::RecordCount(f) == static_cast<long long>(model.size()) / length, what + ": RecordCount");
    }
    rt::Close(f);
    // Once closed, the file must hold exactly the model's bytes.
    FUZZ_CHECK(fuzz::ReadFile(FilePath()) == model, what + ": the file is not what was put");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    // Every input runs under one locale, whose decimal separator is the point.
    SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
    // When a seed folder is asked for, one seed or more per mode is written and the program exits
    // without fuzzing.
    if (fuzz::SeedFolder()) {
        // Each seed begins with its mode byte, which LLVMFuzzerTestOneInput reduces modulo 5.
        auto seed = [](const char* name, std::uint8_t mode, auto&& fill) {
            fuzz::Writer w;
            w.U8(mode);
            fill(w);
            fuzz::WriteSeed(name, w.Text());
        };
        seed("text-lines", 0, [](fuzz::Writer& w) {
            w.Chunk("\"Title, with comma\",1.5E+20, -3 ,#TRUE#\r\nline two\rthird\n\n\x80\xE9 last").Bytes("\x00\x01\x07\x02\x03\x04\x05\x06\x08");
        });
        seed("write-input", 1, [](fuzz::Writer& w) {
            w.U8(0).U8(5).Bytes("a, b\r").U8(0x81).Double(-0.1).U8(2).U64(1ull << 40).U8(20).U8(3 | 0x10).U8(0).U8(0);
        });
        seed("print-lines", 2, [](fuzz::Writer& w) {
            w.U8(2).U8(4).U8(0).U8(5).Bytes("Title").U8(3).U8(1).Double(1.5).U8(4 + 6 * 22).U8(1).U8(2).U8(0).U8(3).Bytes("\xE9t\xE9");
            w.U8(1).U8(2).U8(5 + 6 * 5).U8(2).I32(-42);
        });
        seed("random-records", 3, [](fuzz::Writer& w) {
            w.U16(16).Chunk("record one......record two......tail");
            w.U8(0).U8(2).U16(1).U8(16).U8(2).U8(2).U16(5).U8(16).Bytes("new record #5...").U8(1).U8(16).U8(4).U8(2).U16(0).U8(5).U8(2).U16(2);
        });
        seed("binary-bytes", 4, [](fuzz::Writer& w) {
            w.U16(0).Chunk("0123456789");
            w.U8(0).U8(2).U16(3).U8(4).U8(2).U8(2).U16(12).U8(3).Bytes("abc").U8(3).U8(2).Bytes("de").U8(1).U8(9);
        });
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Numbered files are reset before and after each input, so no file from one input stays open
    // into the next.
    rt::ResetFiles();
    fuzz::Reader in(data, size);
    // The first byte picks the mode; modes 3 and 4 run the same RecordsAndBytes, over a Random
    // file and over a Binary one.
    switch (in.U8() % 5) {
        case 0: TextReading(in); break;
        case 1: WriteThenInput(in); break;
        case 2: PrintThenLineInput(in); break;
        case 3: RecordsAndBytes(in, true); break;
        case 4: RecordsAndBytes(in, false); break;
    }
    rt::ResetFiles();
    return 0;
}
