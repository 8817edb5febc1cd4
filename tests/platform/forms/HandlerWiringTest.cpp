// Every event handler a form declares is attached in the form's sources. A handler declared and
// defined but never attached compiles and never runs: this check reads the sources of every form
// of both deliverables for such handlers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The fixtures lie in <root>/tests/fixtures.
fs::path SourceRoot() { return fs::path(LUMAV_FIXTURES).parent_path().parent_path(); }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The source without its comments (string and character literals kept), so that neither a
// commented-out declaration nor a commented-out attachment counts.
std::string WithoutComments(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            const std::size_t start = i;
            for (++i; i < s.size() && s[i] != c; ++i)
                if (s[i] == '\\') ++i;
            out.append(s, start, i - start + 1);
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
            out += '\n';
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const std::size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 1;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

// The events of controls and of forms, as the handler names end.
const std::set<std::string> kControlEvents = {
    "Click",   "DblClick", "Change",   "GotFocus", "LostFocus", "MouseDown", "MouseMove",  "MouseUp",      "KeyDown",
    "KeyUp",   "KeyPress", "Validate", "Scroll",   "Timer",     "Resize",    "Paint",      "PathChange", "PatternChange"};
const std::set<std::string> kFormEvents = {"Load", "Activate", "Deactivate", "Resize", "Paint", "QueryUnload", "Unload"};

struct Handler {
    std::string control;  // "Form" for the form's own events
    std::string event;
    std::string Name() const { return control + "_" + event; }
};

// The handlers a form's header declares: void Control_Event(...); with a known event.
std::vector<Handler> DeclaredHandlers(const std::string& header) {
    static const std::regex declaration(R"(\bvoid\s+(\w+)_(\w+)\s*\([^)]*\)\s*;)");
    std::vector<Handler> found;
    const std::string text = WithoutComments(header);
    for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
        const std::string control = (*it)[1], event = (*it)[2];
        if (control == "Form" ? kFormEvents.count(event) != 0 : kControlEvents.count(event) != 0)
            found.push_back({control, event});
    }
    return found;
}

// Whether the sources attach the handler: "Control.Event =" (also "Control(i).Event =" or
// "Control[i].Event ="), or "Event =" alone for the form's own events.
bool Attached(const Handler& h, const std::string& sources) {
    const std::string pattern =
        h.control == "Form"
            ? R"((^|[^\w.>])(this\s*->\s*)?)" + h.event + R"(\s*=[^=])"
            : R"(\b)" + h.control + R"(\s*(\([^()]*\)|\[[^\]]*\])?\s*\.\s*)" + h.event + R"(\s*=[^=])";
    return std::regex_search(WithoutComments(sources), std::regex(pattern));
}

std::vector<std::string> UnattachedHandlers(const std::string& header, const std::string& sources) {
    std::vector<std::string> missing;
    for (const Handler& h : DeclaredHandlers(header))
        if (!Attached(h, sources)) missing.push_back(h.Name());
    return missing;
}

TEST(HandlerWiring, TheCheckFindsAHandlerThatIsNotAttached) {
    const std::string header = R"(
class FrmTestForm : public forms::Form {
    void Text1_Change();
    void Check1_Click();
    void Coche2_Click(int Index);
    void Form_Load();
    void Form_Unload(int& Cancel);
    void pic1_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void Menu_Builder();      // not an event: a helper
    // void Commented_Click();
};)";
    const std::string sources = R"(
FrmTestForm::FrmTestForm() : Form("FrmTest") {
    Text1.Change = [this] { Text1_Change(); };
    // Check1.Click = [this] { Check1_Click(); };
    if (Check1.Click == nullptr) {}
    Coche2.Click = [this](int Index) { Coche2_Click(Index); };
    Load = [this] { Form_Load(); };
    pic1(0).MouseDown = [this](int B, int S, double X, double Y) { pic1_MouseDown(0, B, S, X, Y); };
}
void FrmTestForm::Form_Unload(int& Cancel) { Cancel = 0; }
)";
    EXPECT_EQ(UnattachedHandlers(header, sources), (std::vector<std::string>{"Check1_Click", "Form_Unload"}));
}

TEST(HandlerWiring, EveryHandlerOfEveryFormIsAttached) {
    static const std::regex formClass(R"(\bclass\s+(\w+)\s*(final\s*)?:\s*public\s+forms::Form\b)");
    std::map<std::string, std::vector<std::string>> unattached;  // form class -> handlers
    std::set<std::string> formsSeen;
    int handlersSeen = 0;
    for (const char* top : {"LumavOrbital", "aDll", "shared"}) {
        const fs::path dir = SourceRoot() / top;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
            const std::string header = ReadFile(entry.path());
            std::smatch m;
            const std::string code = WithoutComments(header);
            if (!std::regex_search(code, m, formClass)) continue;
            const std::string cls = m[1];
            formsSeen.insert(cls);
            // The form's handlers may be spread over several files of its folder.
            std::string sources;
            for (const auto& other : fs::directory_iterator(entry.path().parent_path())) {
                if (other.path().extension() != ".cpp") continue;
                const std::string text = ReadFile(other.path());
                if (text.find(cls + "::") != std::string::npos) sources += text + "\n";
            }
            handlersSeen += static_cast<int>(DeclaredHandlers(header).size());
            for (const std::string& h : UnattachedHandlers(header, sources))
                unattached[cls + " (" + fs::relative(entry.path(), SourceRoot()).string() + ")"].push_back(h);
        }
    }
    // The forms of today, wherever their folders move.
    for (const char* cls : {"FrmControlForm", "FrmDessinForm", "FrmEllipseForm", "FrmAboutForm"})
        EXPECT_TRUE(formsSeen.count(cls)) << cls << " not found under " << SourceRoot();
    EXPECT_GT(handlersSeen, 0);  // the scan reads the declarations
    for (const auto& [form, handlers] : unattached)
        for (const std::string& h : handlers) ADD_FAILURE() << form << ": " << h << " is declared and never attached";
}

}  // namespace
