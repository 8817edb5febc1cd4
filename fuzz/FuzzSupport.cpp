/*
 * Implements the shared fuzz helpers: the Reader and Writer parts that handle doubles and
 * length-prefixed chunks, a scratch folder for the process, file helpers, a printable escape of
 * bytes, and Fail, which aborts. Init creates the scratch folder with its settings and work
 * subfolders and moves the working directory into work. It also installs a silent dialog
 * responder, so program code runs unattended. ScratchFolder stays empty until Init has run.
 */
#include "fuzz/FuzzSupport.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "LumavOrbital/core/AlertRoutines.h"
#include "platform/dialogs/Dialogs.h"

namespace fuzz {

double Reader::Double() {
    // The eight bytes from U64 are reinterpreted bit for bit, so any pattern arrives, NaNs
    // included.
    const std::uint64_t bits = U64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string Reader::Bytes(std::size_t n) {
    // The request is clamped to the bytes left; with size 10, pos 7 and n 5, three bytes come
    // back.
    const std::size_t left = pos_ < size_ ? size_ - pos_ : 0;
    if (n > left) n = left;
    std::string out(reinterpret_cast<const char*>(data_) + pos_, n);
    pos_ += n;
    return out;
}

Writer& Writer::Double(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return U64(bits);
}

Writer& Writer::Chunk(std::string_view b) {
    // The length must fit the two-byte prefix that Reader::Chunk reads back, so a longer chunk
    // aborts rather than truncating.
    if (b.size() > 0xFFFF) Fail("seed chunk longer than 65535 bytes", std::to_string(b.size()));
    return U16(static_cast<std::uint16_t>(b.size())).Bytes(b);
}

namespace {

// Every box answered with its default button (Ignore for an alert), without a word on the output:
// the fuzzer runs the program's code unattended at thousands of inputs a second.
class QuietDialogs final : public DialogResponder {
public:
    int AnswerMsgBox(const std::string&, int buttons, const std::string&) override {
        // The low three bits choose the button set; abort/retry/ignore is answered with Ignore
        // instead of its default.
        if ((buttons & 7) == vbAbortRetryIgnore) return vbIgnore;
        return MsgBoxDefaultResult(buttons);
    }
    std::optional<std::string> AnswerInputBox(const std::string&, const std::string&,
                                              const std::string& defaultText) override {
        return defaultText;
    }
};

QuietDialogs g_dialogs;
std::string g_scratch;

// A nonzero result from remove stops the nftw walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

void RemoveScratch() {
    if (!g_scratch.empty()) RemoveTree(g_scratch);
}

}  // namespace

void RemoveTree(const std::string& path) {
    ::nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void MakeFolder(const std::string& path) {
    // A folder that already exists is accepted.
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) Fail("mkdir", path);
}

const std::string& ScratchFolder() { return g_scratch; }

void Init() {
    // A second call does nothing once the scratch folder is set.
    if (!g_scratch.empty()) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::unsetenv("LUMAV_UNSCRIPTED_DIALOGS");
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumav-fuzz-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) Fail("mkdtemp", tmpl);
    g_scratch = buf.data();
    std::atexit(RemoveScratch);
    MakeFolder(g_scratch + "/settings");
    MakeFolder(g_scratch + "/work");
    ::setenv("LUMAV_SETTINGS_DIR", (g_scratch + "/settings").c_str(), 1);
    // Whatever a routine writes into its working folder stays in the scratch folder.
    if (::chdir((g_scratch + "/work").c_str()) != 0) Fail("chdir", g_scratch);
    SetDialogResponder(&g_dialogs);
    // The program's own alert routines, as when it runs: entries in the log boxes, dialogs answered.
    InstallProgramAlerts();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("write", path);
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string Shown(std::string_view bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        // Printable ASCII other than quote and backslash is kept; everything else becomes \xHH, so
        // a tab shows as \x09.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
        // Output stops once it passes 400 characters, ending in "..." and the closing quote.
        if (out.size() > 400) {
            out += "...";
            break;
        }
    }
    return out + "\"";
}

void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "\n==FUZZ CHECK FAILED== %s\n  %s\n", what, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

const char* SeedFolder() {
    const char* dir = std::getenv("LUMAV_FUZZ_WRITE_SEEDS");
    return dir && *dir ? dir : nullptr;
}

// Call only when SeedFolder returns a folder, since its result builds the path.
void WriteSeed(const std::string& name, const std::string& bytes) { WriteFile(std::string(SeedFolder()) + "/" + name, bytes); }

}  // namespace fuzz
