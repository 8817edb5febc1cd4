#include <gtest/gtest.h>

#include <cstring>
#include <cmath>
#include <filesystem>
#include <limits>
#include <span>
#include <fstream>
#include <string>
#include <vector>

#include "aDll/api/ClsLumavDraw.h"
#include "aDll/api/FrmGraphes.h"
#include "aDll/api/FrmOptions.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/api/OptionRecords.h"
#include "aDll/engine3d/Features3d.h"
#include "platform/settings/Settings.h"
#include "tests/support/DrawLibraryFixture.h"
#include "tests/support/DrawSettingsFolder.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

double DoubleAt(const std::vector<std::uint8_t>& b, std::size_t at) {
    double d;
    std::memcpy(&d, b.data() + at, 8);
    return d;
}

class ViewForm : public DrawLibraryTest {
protected:
    void SetUp() override {
        DrawLibraryTest::SetUp();
        folder = std::make_unique<DrawSettingsFolder>("viewform");
    }
    void TearDown() override {
        folder.reset();
        DrawLibraryTest::TearDown();
    }
    std::unique_ptr<DrawSettingsFolder> folder;
};

TEST_F(ViewForm, FirstLoadWritesRecordOneWithTheDocumentedLayout) {
    // Loaded before the drawing window: the records go to the library's settings folder, not to
    // the file-system root.
    FrmOptionsForm& v = FrmOptions();
    EXPECT_FALSE(FrmGraphesLoaded());
    const std::string file = folder->File("lumavop.set");
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto bytes = FileBytes(file);
    ASSERT_EQ(bytes.size(), 356u);
    std::int32_t number;
    std::memcpy(&number, bytes.data(), 4);
    EXPECT_EQ(number, 1);
    EXPECT_EQ(DoubleAt(bytes, 4), 30);
    EXPECT_EQ(DoubleAt(bytes, 12), 30);
    EXPECT_EQ(DoubleAt(bytes, 68), 1);    // Astre Opaque ticked at design
    EXPECT_EQ(DoubleAt(bytes, 76), 1);    // proximity factor: the box's design text
    EXPECT_GT(DoubleAt(bytes, 84), 40000);  // time stamp (a date serial)
    EXPECT_EQ(std::string(bytes.begin() + 100, bytes.begin() + 132), "Record title\r\n" + std::string(18, ' '));
    EXPECT_EQ(DoubleAt(bytes, 136), 1);  // wait seconds
    EXPECT_EQ(v.Etiquette1.Caption(), " 1   sur  1 ");
    EXPECT_EQ(v.Tag(), "INIT");
    EXPECT_EQ(UnitVectorZ[3], 1);
    // The codec round-trips every byte.
    OptionRecord r;
    DecodeOptionRecord(bytes, r);
    EXPECT_EQ(EncodeOptionRecord(r), bytes);
}

TEST_F(ViewForm, SaveReplacesOrAppendsAndTheBarBrowses) {
    FrmOptionsForm& v = FrmOptions();
    v.Text4.SetText("second");
    v.Coche3.SetValue(forms::vbUnchecked);  // append
    v.Commande1.RaiseClick();
    EXPECT_EQ(std::filesystem::file_size(folder->File("lumavop.set")), 2 * 356u);
    EXPECT_EQ(v.DéfilementH4.Max(), 2);
    EXPECT_EQ(v.DéfilementH4.Value(), 2);
    EXPECT_EQ(v.Etiquette1.Caption(), " 2   sur  2 ");
    // Replace: the shown record is written again.
    v.Coche3.SetValue(forms::vbChecked);
    v.Text4.SetText("second, again");
    v.Commande1.RaiseClick();
    EXPECT_EQ(std::filesystem::file_size(folder->File("lumavop.set")), 2 * 356u);
    // Browsing reads the record into the form.
    v.DéfilementH4.SetValue(1);
    EXPECT_EQ(v.Text4.Text().substr(0, 12), "Record title");
    v.DéfilementH4.SetValue(2);
    EXPECT_EQ(v.Text4.Text().substr(0, 13), "second, again");
    // In the read-only modes the store refuses to write.
    MasterOpenCode = DrawVariant(0.5);
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbIgnore);
    v.Commande1.RaiseClick();
    EXPECT_EQ(std::filesystem::file_size(folder->File("lumavop.set")), 2 * 356u);
}

// Save on a full disk: the option file stays as it was, byte for byte, and the failure is said as an
// alert naming the file, once.
TEST_F(ViewForm, SaveOnAFullDiskLeavesTheFileAsItWasAndSaysSo) {
    struct Case {
        const char* name;
        long long room;     // bytes the disk has left when Save runs
        bool append;        // a new record (else the shown one is replaced)
        bool failed;
    };
    const Case cases[] = {
        {"full before the first byte", 0, true, true},
        {"full mid-record", 180, true, true},
        {"full before the record's last byte", 355, true, true},
        {"room for the record", 356, true, false},
        {"a replaced record needs no room", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forms::ResetForms();
        ResetDrawLibrary();
        std::filesystem::remove(folder->File("lumavop.set"));
        FrmOptionsForm& v = FrmOptions();  // writes record 1
        v.Coche3.SetValue(forms::vbUnchecked);
        for (int i = 2; i <= 11; ++i) v.Commande1.RaiseClick();
        const std::string file = folder->File("lumavop.set");
        const auto before = FileBytes(file);
        ASSERT_EQ(before.size(), 11 * 356u);
        v.Coche3.SetValue(c.append ? forms::vbUnchecked : forms::vbChecked);
        v.Text4.SetText("on a full disk");
        ResetFailureReported();
        ScriptedDialogs dialogs;
        if (c.failed) dialogs.QueueMsgBox(vbIgnore);
        rt::LimitDiskRoomForTest(c.room);
        v.Commande1.RaiseClick();
        rt::LimitDiskRoomForTest(-1);
        const auto after = FileBytes(file);
        if (c.failed) {
            EXPECT_EQ(after, before);
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_NE(dialogs.shown()[0].prompt.find(file), std::string::npos) << dialogs.shown()[0].prompt;
            EXPECT_NE(dialogs.shown()[0].prompt.find("Disk full"), std::string::npos) << dialogs.shown()[0].prompt;
            EXPECT_TRUE(FailureReported());
            EXPECT_EQ(v.Etiquette1.Caption(), " 11   sur  11 ");
        } else {
            EXPECT_TRUE(dialogs.shown().empty());
            EXPECT_FALSE(FailureReported());
            ASSERT_EQ(after.size(), (c.append ? 12 : 11) * 356u);
            OptionRecord r;
            DecodeOptionRecord(std::span(after).subspan(after.size() - 356), r);
            EXPECT_EQ(r.Title.Text().substr(0, 14), "on a full disk");
        }
    }
}

TEST_F(ViewForm, TimerValidatesOnceAndTheBoxesKeepTheirRules) {
    FrmOptionsForm& v = FrmOptions();
    EXPECT_TRUE(v.Timer1.Enabled());
    EXPECT_EQ(v.Timer1.Interval(), 1000);
    v.Show(forms::vbModeless);
    v.Timer1.RaiseTimer();
    EXPECT_FALSE(v.Timer1.Enabled());  // fires once
    EXPECT_FALSE(v.Visible());         // validated and hidden
    EXPECT_EQ(v.Commande3.Caption(), "OK !");
    v.Text7.SetText("0");
    EXPECT_EQ(v.Text7.Text(), "1");
    EXPECT_EQ(v.Timer1.Interval(), 1000);
    v.Text7.SetText("2.5");
    EXPECT_EQ(v.Timer1.Interval(), 2500);
    v.Text3.SetText("");
    EXPECT_EQ(CurrentRecord().TailleEcranCoefficient, 0.7);
    EXPECT_EQ(v.Text3.Text(), "70");
    v.Text3.SetText("200");
    EXPECT_EQ(CurrentRecord().TailleEcranCoefficient, 2);
    // The class's timer setting reaches a loaded form.
    clsLumavDraw draw;
    double wait = 3;
    draw.TimerSetting(wait);
    EXPECT_EQ(v.Timer1.Interval(), 3000);
}

TEST_F(ViewForm, MouseAndBarsChooseTheAngles) {
    FrmOptionsForm& v = FrmOptions();
    v.Image1.RaiseMouseDown(forms::vbLeftButton, 0, 270, -270);
    EXPECT_EQ(ViewAnglesDeg(1), -67.5);
    EXPECT_EQ(ViewAnglesDeg(2), -67.5);
    EXPECT_EQ(CurrentRecord().AsdDdeg, -67.5);
    v.Image1.RaiseMouseDown(forms::vbRightButton, 0, 0, 0);  // right button: nothing
    EXPECT_EQ(ViewAnglesDeg(1), -67.5);
    v.DéfilementH1.SetValue(200);
    EXPECT_EQ(ViewAnglesDeg(1), -160);
    EXPECT_EQ(v.DéfilementH1.Value(), -160);
    EXPECT_EQ(v.Etiquette9.Caption().substr(0, 4), "-160");
}

TEST_F(ViewForm, CubicValidationSavesTheRadiiOnce) {
    FrmOptionsForm& v = FrmOptions();
    ImageWindowRecord& w = CurrentRecord();
    w.RayonMaxi = 10;
    w.RayonMini = 2;
    v.Coche5.SetValue(forms::vbChecked);
    v.Text1.SetText("1.5");
    v.Commande3_Click();
    EXPECT_EQ(w.RayonMaxi, 14);
    EXPECT_EQ(w.BonaxeCubique, 1);
    EXPECT_EQ(w.FirstPointDone, 0);
    v.Commande3_Click();
    EXPECT_EQ(w.RayonMaxi, 14);
}

TEST_F(ViewForm, PreviewProjectionNumbers) {
    FrmOptionsForm& v = FrmOptions();
    PreviewScale = 400;
    PreviewDistance = 110;
    const double deg = 3.14159265358979 / 180;
    v.RepereTrigo(30 * deg, 30 * deg);
    struct Case { double x, y, z, X, Y; };
    const Case cases[] = {{30, 0, 0, -68.5714, 59.3846}, {0, 30, 0, 107.1265, 30.9248}, {0, 0, 30, 0, -109.3927}, {0, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        Vec3 p;
        p[1] = c.x;
        p[2] = c.y;
        p[3] = c.z;
        PreviewPenUp = 1;
        v.ReperePlot3D(p);
        EXPECT_NEAR(v.ScreenX, c.X, 1e-4);
        EXPECT_NEAR(v.ScreenY, c.Y, 1e-4);
    }
    v.RepereTrigo(0, 0);
    Vec3 tip;
    tip[2] = 30;
    v.ReperePlot3D(tip);
    EXPECT_NEAR(v.ScreenX, 109.0909, 1e-4);
    // A point behind the eye is left out instead of landing mirrored; the next line starts afresh.
    Vec3 behind;
    behind[1] = 200;
    PreviewPenUp = 0;
    v.ReperePlot3D(behind);
    EXPECT_NEAR(v.ScreenX, 109.0909, 1e-4);
    EXPECT_EQ(PreviewPenUp, 1);
    // The figure leaves the window's colour as it was.
    CurrentRecord().PlotRGB[1] = 77;
    v.RepereDessin3D(135, 30);
    EXPECT_EQ(CurrentRecord().PlotRGB[1], 77);
    EXPECT_EQ(CurrentRecord().SavedPlotRGB[1], 77);
}

TEST_F(ViewForm, MovieFolderProbeNeverTouchesTheUsersFiles) {
    FrmOptionsForm& v = FrmOptions();
    const std::string mine = folder->File("testlumav.txt");
    {
        std::ofstream(mine) << "the user's own file";
    }
    v.Text6.SetText(folder->Path());
    EXPECT_EQ(GetSetting(DrawSettingsApp(), "SettingsDirs", "MoviesDir"), folder->Path() + "/");
    std::ifstream in(mine);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "the user's own file");
    for (const auto& e : std::filesystem::directory_iterator(folder->Path()))
        EXPECT_TRUE(e.path().filename() == "testlumav.txt" || e.path().filename() == "settings" ||
                    e.path().filename() == "lumavop.set") << e.path();
    // A folder that does not exist: the message, and the former folder is shown again.
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    v.Text6.SetText(folder->File("nowhere"));
    EXPECT_EQ(v.Text6.Text(), folder->Path() + "/");
    EXPECT_EQ(GetSetting(DrawSettingsApp(), "SettingsDirs", "MoviesDir"), folder->Path() + "/");
}

TEST_F(ViewForm, MovieNeedsRecordedPoints) {
    FrmOptionsForm& v = FrmOptions();
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    v.Check3.SetValue(forms::vbChecked);
    EXPECT_EQ(v.Check3.Value(), forms::vbUnchecked);
    EXPECT_FALSE(v.Text5.Visible());
}

TEST_F(ViewForm, ReadOnlyCloseProtocol) {
    clsLumavDraw draw;
    DrawVariant code(1), skip(0);
    draw.MasterOpenFile(code, skip);
    EXPECT_EQ(frmGraphes().img(0).Visible(), true);
    // The user's close is refused and the client learns of it.
    EXPECT_FALSE(forms::Unload(frmGraphes(), forms::vbFormControlMenu));
    std::string status, command;
    draw.ReturnCommandStatus(status, command);
    EXPECT_EQ(status, "Terminate");
    // endall is refused too until the client answers "Terminate".
    draw.endall();
    EXPECT_TRUE(FrmGraphesLoaded());
    command = "Terminate";
    draw.ReturnCommandStatus(status, command);
    draw.endall();
    EXPECT_FALSE(FrmGraphesLoaded());
    // A new window is a new session: normal mode, no pending close.
    (void)frmGraphes();
    EXPECT_EQ(MasterOpenCode.ToDouble(), 0);
    std::string empty;
    draw.ReturnCommandStatus(status, empty);
    EXPECT_EQ(status, "");
    // In normal mode a close always proceeds.
    EXPECT_TRUE(forms::Unload(frmGraphes(), forms::vbFormControlMenu));
    EXPECT_EQ(DllStatus, "");
}

// An unattended run asks the library for its read-only presentation before the view form first
// loads: with no option record yet, the form works from its defaults and says nothing (the file is
// not read-only; writing is what the client asked the library not to do).
TEST_F(ViewForm, ReadOnlyPresentationWithoutRecordsRaisesNoAlert) {
    ScriptedDialogs dialogs;
    clsLumavDraw draw;
    DrawVariant code(1), skip(0);
    draw.MasterOpenFile(code, skip);
    FrmOptionsForm& v = FrmOptions();
    v.Commande3.RaiseClick();
    v.DéfilementH4.RaiseGotFocus();
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(std::filesystem::exists(folder->File("lumavop.set")));
    std::string status, terminate = "Terminate";
    draw.ReturnCommandStatus(status, terminate);
}

TEST_F(ViewForm, DrawingWindowCreation) {
    SaveSetting(DrawSettingsApp(), "SettingsDirs", "directory", "C:\\");
    FrmGraphesForm& g = frmGraphes();
    EXPECT_EQ(DllDirectorySetting, std::filesystem::current_path().string());
    EXPECT_EQ(GetSetting(DrawSettingsApp(), "SettingsDirs", "directory"), DllDirectorySetting);
    EXPECT_EQ(DllSettingsSection, "SettingsDirs");
    EXPECT_EQ(g.Text2.Text().rfind("clsLumavDraw_98_.cls ", 0), 0u);
    EXPECT_TRUE(g.Text2.Visible());
    for (int i = 1; i <= 27; ++i) EXPECT_EQ(g.img(i).ToolTipText(), g.img(0).ToolTipText());
    EXPECT_EQ(g.Toolbar1.ButtonCount(), 20);
    EXPECT_TRUE(g.Toolbar1.Button("pan").Value);
    EXPECT_EQ(g.Toolbar1.Button(14).Image, 258);
    std::filesystem::remove(std::filesystem::current_path() / "lumavop.set");
}

TEST_F(ViewForm, WaitsTheTimerCannotCountAreRefusedWithAWord) {
    FrmOptionsForm& v = FrmOptions();
    for (const char* wait : {"2147484", "-1", "1e300"}) {
        v.Text7.SetText("2");
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        v.Text7.SetText(wait);
        ASSERT_EQ(dialogs.shown().size(), 1u) << wait;
        EXPECT_EQ(dialogs.shown()[0].prompt, "The wait before the automatic validation must be from 0 to 2147483 seconds.");
        EXPECT_EQ(v.Text7.Text(), "1") << wait;
        EXPECT_EQ(v.Timer1.Interval(), 1000) << wait;
    }
    v.Text7.SetText("2147483");
    EXPECT_EQ(v.Timer1.Interval(), 2147483000);
    // The class's setting fails instead: an overflow, or the timer's refusal of a negative interval.
    clsLumavDraw draw;
    for (double wait : {1e10, -1.0, std::nan("")}) {
        EXPECT_NE(draw.TimerSetting(wait), 0) << wait;
        EXPECT_EQ(v.Timer1.Interval(), 2147483000) << wait;
        EXPECT_EQ(ViewTimerIntervalMs, 1000) << wait;
    }
}

// A number beyond the range of numbers is named once, and the box goes back to a value the form
// can use, so that Validation goes through.
TEST_F(ViewForm, NumbersBeyondTheRangeAreNamedAndValidationGoesOn) {
    FrmOptionsForm& v = FrmOptions();
    v.Text3.SetText("50");
    v.Text7.SetText("2");
    struct Case { forms::TextBox& box; const char* name; const char* text; const char* after; };
    for (const Case& c : {Case{v.Text7, "waiting time before the automatic Validation (s)", "1e400", "1"},
                          Case{v.Text3, "Size%", "-1e400", "50"}}) {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        c.box.SetText(c.text);
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.shown()[0].prompt, std::string("The box \"") + c.name + "\" cannot hold \"" + c.text +
                                                 "\": the number is beyond the range of numbers.");
        EXPECT_EQ(c.box.Text(), c.after) << c.name;
    }
    EXPECT_EQ(CurrentRecord().TailleEcranCoefficient, 0.5);
    EXPECT_EQ(v.Timer1.Interval(), 1000);
    // A box that holds such a number all the same stops Validation before anything is applied.
    v.Show(forms::vbModeless);
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        v.Text1.SetText("1e999");
        v.Commande3.RaiseClick();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find("\"Cubic planes proximity factor\""), std::string::npos);
        EXPECT_TRUE(v.Visible());
    }
    v.Text1.SetText("1.5");
    v.Commande3.RaiseClick();
    EXPECT_FALSE(v.Visible());
    EXPECT_EQ(dll::DOP.WaitSeconds, 1);
}

// A damaged second record: its own number far beyond the file, a wait and a cubic flag no
// control can hold, and a time stamp no date can show.
class ViewFormDamagedRecord : public ViewForm {
protected:
    void SetUp() override {
        ViewForm::SetUp();
        (void)FrmOptions();  // writes record 1
        OptionRecord r;
        DecodeOptionRecord(FileBytes(File()), r);
        r.RecordNumber = 100000000;
        r.WaitSeconds = 1e10;
        r.CubicViewFlag = 3e9;
        r.TimeStamp = 1e7;
        r.Title = "damaged";
        const auto bytes = EncodeOptionRecord(r);
        std::ofstream(File(), std::ios::binary | std::ios::app).write(reinterpret_cast<const char*>(bytes.data()),
                                                                      static_cast<std::streamsize>(bytes.size()));
        dll::RecordCounts[KindOption] = 2;
    }
    std::string File() const { return folder->File("lumavop.set"); }
};

TEST_F(ViewFormDamagedRecord, LoadsWithoutTheValuesNoControlHoldsAndSavesInItsOwnPlace) {
    FrmOptionsForm& v = FrmOptions();
    v.Text7.SetText("3");
    v.DéfilementH4.SetMax(2);
    v.DéfilementH4.SetValue(2);
    EXPECT_EQ(v.Text4.Text().substr(0, 7), "damaged");
    EXPECT_EQ(v.Text7.Text(), "3");
    EXPECT_EQ(v.Timer1.Interval(), 3000);
    EXPECT_EQ(v.Coche5.Value(), forms::vbUnchecked);
    EXPECT_EQ(v.Text2.Text(), "");  // not the first record's stamp
    EXPECT_EQ(v.Etiquette1.Caption(), " 2   sur  2 ");
    // Save replaces the record where it was read, whatever number it stores.
    v.Coche3.SetValue(forms::vbChecked);
    v.Text4.SetText("mended");
    v.Commande1.RaiseClick();
    const auto bytes = FileBytes(File());
    ASSERT_EQ(bytes.size(), 2 * 356u);
    OptionRecord r;
    DecodeOptionRecord(std::span(bytes).subspan(356), r);
    EXPECT_EQ(r.RecordNumber, 2);
    EXPECT_EQ(r.Title.Text().substr(0, 6), "mended");
}

TEST_F(ViewFormDamagedRecord, TheStoreRefusesNumbersOutsideTheFile) {
    (void)FrmOptions();
    const auto before = FileBytes(File());
    // Replacing records 1 and 2 and appending record 3 are the numbers a write may take.
    for (double recno : {4.0, 1e8, 1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbIgnore);
        double n = recno;
        dll::EsEnreg(KindOption, n);
        ASSERT_EQ(dialogs.shown().size(), 1u) << recno;
        EXPECT_NE(dialogs.shown()[0].prompt.find("outside the records 1 to 3"), std::string::npos)
            << dialogs.shown()[0].prompt;
        EXPECT_EQ(n, -2) << recno;
        EXPECT_EQ(FileBytes(File()), before) << recno;
    }
    double append = 3;
    dll::EsEnreg(KindOption, append);
    EXPECT_EQ(std::filesystem::file_size(File()), 3 * 356u);
    // A read of a number that is not one reads nothing.
    double recno = std::nan(""), status = 0;
    dll::EslireDd(recno, status, KindOption);
    EXPECT_EQ(status, -1);
    dll::ReadSubRecordMode = 1;
    status = std::numeric_limits<double>::infinity();
    dll::EslireDd(recno, status, KindOption);
    EXPECT_EQ(recno, 3);
    EXPECT_EQ(status, 3);
}

}  // namespace
