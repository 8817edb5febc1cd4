// The manoeuvre form's thrust arcs: arc counts, half arc, arc modes, the time log and the thrust
// events file.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/settings/ThrustEventsFile.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/NumberLists.h"

namespace fs = std::filesystem;

namespace {

std::string Num(double v) { return rt::CStr(v); }

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
    return s;
}

}  // namespace

void FrmPulsesForm::ShowThrusterSetLabels(bool simplesPositive) {
    std::string caption = ReplaceAll(Label14.Caption(), "N°1", "N°2");
    if (simplesPositive) caption = ReplaceAll(caption, "N°2", "N°1");
    Label14.SetCaption(caption);
    Label15.SetCaption(caption);
}

void FrmPulsesForm::RefillArcBoxes() {
    Text6.SetText(Num(DPU.HalfArc));
    Text1.SetText(Num(DPU.NbSimples));
    Text3.SetText(Num(DPU.NbDoubles));
    Texte5.SetText(Num(DPU.NbArcsScheduled));
}

void FrmPulsesForm::ArcModeHandler(forms::OptionButton& option, int code) {
    if (option.Tag() == "busy") return;
    if (code == 5 || code == 1) {
        JobReadWrites.Write([code] {  // a running job reads them
            DPU.ArcMode = "angle";
            if (code == 1) DPU.EccentricAnomalyFlag = 1.0;
        });
        Label5.SetVisible(false);
        Text17.SetVisible(false);
    }
    RefillArcBoxes();
    // The Lagrange trim applies to arcs in true anomaly.
    if (code == 5) SpecialEML();
}

void FrmPulsesForm::Coche6_Click() {
    const std::string text = Text17.Text();
    if (text.find("\xC2\xA0") != std::string::npos) Text17.SetText(ReplaceAll(text, "\xC2\xA0", " "));
    Label5.SetVisible(true);
    Text17.SetVisible(true);
    Text17.ZOrder(0);
    readLog(Text17.Text(), TimeLogArcCount, TimeLogHalfArc);
    Text1.SetText(Num(TimeLogArcCount));
    Text6.SetText(Num(TimeLogHalfArc));
    Texte5.SetText(Num(TimeLogArcCount));
    Text3.SetText("0");
    Text5.SetText(Text6.Text());
    JobReadWrites.Write([] { DPU.ArcMode = "temps"; });  // a running job reads it
}

void FrmPulsesForm::Text17_Change() {
    Coche6.SetValue(false);
    Coche6.SetValue(true);
}

void FrmPulsesForm::ExclusiveArcOption(double code) {
    struct Entry { forms::OptionButton* o; int code; };
    for (Entry e : {Entry{&Coche5, 5}, Entry{&Coche6, 6}, Entry{&Check16, 16}, Entry{&Coche1, 1}, Entry{&Coche9, 9}}) {
        if (e.code == code || !e.o->Value()) continue;
        e.o->SetTag("busy");
        e.o->SetValue(false);
        e.o->SetTag("");
    }
    if (code != 13 && Check13.Value() == forms::vbChecked) {
        Check13.SetTag("busy");
        Check13.SetValue(forms::vbUnchecked);
        Check13.SetTag("");
    }
}

void FrmPulsesForm::Check13_Click() {
    if (Check13.Tag() == "busy" || Check13.Value() == forms::vbGrayed) return;
    ExclusiveArcOption(13);
    if (Check13.Value() == forms::vbChecked) {
        Text18.SetVisible(true);
        Text18.ZOrder(0);
        Label5.SetVisible(true);
        Label5.ZOrder(0);
        Text18.SetText("");
        Text18.SetText(rt::Trim(DPU.EventsFileName.Text()));
        // A name that comes with the record is read from the data folder only.
        ReadThrustEventsFile(false);
        JobReadWrites.Write([] { DPU.ArcMode = "temps"; });  // a running job reads it
    } else {
        Text18.SetVisible(false);
        JobReadWrites.Write([] { DPU.ArcMode = "angle"; });
        Label5.SetVisible(false);
    }
}

// A running job reads both switches.
void FrmPulsesForm::SpiralChanged() {
    const int spiral = Check3.Value();
    JobReadWrites.Write([spiral] { DPU.SpiralFlag = spiral; });
}

void FrmPulsesForm::ManualChanged() {
    const double manual = Coche8.Value() == forms::vbChecked ? 1.0 : 0.0;
    JobReadWrites.Write([manual] { DPU.MANUEL = manual; });
}

void FrmPulsesForm::readLog(const std::string& StringText17, double& nbarcSimple, double& firstHalfArcMinute) {
    if (rt::Trim(StringText17).empty()) return;
    std::string s = ReplaceAll(ReplaceAll(StringText17, ",", " "), ";", " ");
    // Blanks only are trimmed: line breaks stay part of the tokens.
    const std::size_t b = s.find_first_not_of(' ');
    s = b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
    std::vector<double> values;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        if (i >= s.size()) break;
        std::size_t j = s.find(' ', i);
        if (j == std::string::npos) j = s.size();
        values.push_back(LeadingNumber(s.substr(i, j - i)));
        i = j;
    }
    // A time beyond the number range would show the arcs as infinite: the user is told and the
    // arcs stay as they were.
    for (double v : values) {
        if (!std::isfinite(v)) {
            MsgBox("The time log holds a number too large to be a time: the arcs are left as they were.",
                   vbExclamation | vbOKOnly, "Time log of thrust Start End");
            return;
        }
    }
    const double v1 = values.size() >= 1 ? values[0] : 0, v2 = values.size() >= 2 ? values[1] : 0;
    firstHalfArcMinute = (v2 - v1) / 60 / 2;
    nbarcSimple = std::floor(values.size() / 2.0);
}

// The user finished typing a name: a name ending in "TXT" is read once, from wherever the user's
// file stands.
void FrmPulsesForm::Text18_LostFocus() {
    if (Text18.Text() == EventsTextRead) return;
    ReadThrustEventsFile(true);
}

void FrmPulsesForm::ReadThrustEventsFile(bool userChoice) {
    EventsTextRead = Text18.Text();
    std::string name = rt::Trim(Text18.Text());
    if (rt::UCase(rt::Right(name, 3)) != "TXT") return;
    std::error_code ec;
    const bool hasSeparator = name.find_first_of("\\/") != std::string::npos;
    std::string shortName = name.substr(name.find_last_of("\\/") == std::string::npos ? 0 : name.find_last_of("\\/") + 1);
    const std::string copy = (fs::path(DataDirectory) / shortName).string();
    auto length = [&](const std::string& f) {
        const auto n = fs::file_size(f, ec);
        return ec ? std::uintmax_t{0} : n;
    };
    // A name from a record is only looked up in the data folder: it cannot make the form copy any
    // file of the machine there.
    std::string source = userChoice ? name : copy;
    std::uintmax_t len = length(source);
    if (len == 0 && !hasSeparator) {
        source = copy;
        len = length(source);
    }
    if (len == 0) {
        MsgBox("Alert: no file found", vbCritical | vbOKOnly, "Pb with file for Thrust Events log");
        return;
    }
    // Copy only from another file: deleting the target first would lose a file that is both.
    if (!SameFile(source, copy)) {
        fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec);
    }
    JobReadWrites.Write([shortName] { DPU.EventsFileName = shortName; });  // a running job reads it
    // Read as the run reads it, so that the form counts the arcs the run will fly.
    ThrustEvents ev;
    try {
        ev = ReadThrustEvents(copy);
    } catch (const rt::RuntimeError& e) {
        MsgBox("The file " + shortName + " cannot be read: " + e.what(), vbCritical | vbOKOnly,
               "Pb with file for Thrust Events log");
        return;
    }
    if (ev.overCapacity) return;
    const double count = static_cast<double>(ev.values.size());
    Text1.SetText(Num(std::floor(count / 2)));
    Text6.SetText(Num(count >= 2 ? (ev.values[1] - ev.values[0]) / 60 / 2 : 10));
    Texte5.SetText(Num(std::floor(count / 2)));
    Text3.SetText("0");
    if (!ev.dateText.empty()) {
        double n = 0;
        const rt::DynArray<double> d = ParseDateNumbers(ev.dateText, n);
        auto at = [&](int k) { return k <= static_cast<int>(n) ? d(k) : 0.0; };
        Text8(0).SetText(Num(at(1) + at(4) / 24 + at(5) / 1440 + at(6) / 86400));
        Text8(1).SetText(Num(at(2)));
        Text8(2).SetText(Num(at(3)));
        for (int k = 0; k <= 2; ++k) Text8(k).SetVisible(true);
        Coche11.SetValue(forms::vbChecked);
    }
}
