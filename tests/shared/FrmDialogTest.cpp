// The file chooser's calling protocol: start path, OK, Cancel, filter colour.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/forms/Form.h"
#include "shared/FrmDialog.h"

namespace fs = std::filesystem;

// Each test gets a fresh temporary folder holding a subfolder "sub" and the files a.set, b.zip and
// c.txt, so the folder and file lists have known contents. Forms are reset before and after each
// test, so frmDialog() starts clean.
class ChooserTest : public ::testing::Test {
public:
    void SetUp() override {
        forms::ResetForms();
        // mkdtemp rewrites the trailing XXXXXX of a writable buffer in place. pattern.data() is
        // that buffer, and root takes the new name only after the assert shows the folder was
        // made.
        std::string pattern = (fs::temp_directory_path() / "lumav-chooser-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directory(root / "sub");
        for (const char* name : {"a.set", "b.zip", "c.txt"}) std::ofstream(root / name) << "x";
    }
    void TearDown() override {
        // The modal handler captures a lambda of the finished test by reference, so it is cleared
        // before the forms are reset.
        forms::SetModalHandler(nullptr);
        forms::ResetForms();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The caller's side of the protocol; the user's answer is given by `user`.
    FrmDialogForm& Choose(const std::string& start, const std::string& filter,
                          const std::function<void(FrmDialogForm&)>& user) {
        FrmDialogForm& d = frmDialog();
        // Filename is emptied so that a name left by an earlier call cannot appear in this answer.
        d.Filename.SetText("");
        d.InitDir.SetText(start);
        d.Filter.SetText(filter);
        d.Action.SetValue(forms::vbChecked);
        // The handler stands in for the user during Show(vbModal): the lambda's checks and its
        // click on Commande1 (OK) or Commande2 (Cancel) run while the form is shown. Once Show
        // returns, d holds what the form left.
        forms::SetModalHandler([&](forms::Form& f) { user(static_cast<FrmDialogForm&>(f)); });
        d.Show(forms::vbModal);
        return d;
    }
    fs::path root;
};

TEST_F(ChooserTest, StartPathWithAFileOpensItsFolderAndSelectsIt) {
    FrmDialogForm& d = Choose((root / "a.set").string(), "*.*", [](FrmDialogForm& f) {
        EXPECT_TRUE(f.Cadre1.Visible());
        EXPECT_EQ(f.Action.Value(), forms::vbUnchecked);
        EXPECT_EQ(f.Filename.Text(), "a.set");
        EXPECT_EQ(f.Fichier1.FileName(), "a.set");
        f.Commande1.SetValue(true);
    });
    EXPECT_EQ(d.Tag(), "");
    EXPECT_EQ(d.InitDir.Text(), (root / "a.set").string());
    EXPECT_EQ(d.InitJustDir.Text(), (root / "a.set").string());
    EXPECT_EQ(d.Filename.Text(), "a.set");
}

// With no file picked, OK returns the folder with its trailing "/".
TEST_F(ChooserTest, OkWithoutAClickReturnsTheFolderAndSeparator) {
    FrmDialogForm& d = Choose(root.string() + "/", "*.*", [](FrmDialogForm& f) {
        EXPECT_EQ(f.Filename.Text(), "");
        f.Commande1.SetValue(true);
    });
    EXPECT_EQ(d.InitDir.Text(), root.string() + "/");
}

// At "/" the picked name is appended straight after it, giving "/picked" and not "//picked".
TEST_F(ChooserTest, RootAddsNoSeparatorBeforeTheClickedName) {
    FrmDialogForm& d = Choose("/", "*.*", [](FrmDialogForm& f) {
        f.Filename.SetText("picked");
        f.Commande1.SetValue(true);
    });
    EXPECT_EQ(d.InitDir.Text(), "/picked");
}

TEST_F(ChooserTest, ClickInTheFolderListEntersItAndTheFileListFollows) {
    FrmDialogForm& d = Choose(root.string() + "/", "*.set;*.zip", [&](FrmDialogForm& f) {
        // The filter "*.set;*.zip" keeps two of the three files, so index 1 is b.zip.
        EXPECT_EQ(f.Fichier1.ListCount(), 2) << "c.txt is filtered out";
        f.Fichier1.SetListIndex(1);
        EXPECT_EQ(f.Filename.Text(), "b.zip");
        // The index of sub in Répertoire1 is not fixed here, so it is found by comparing each
        // entry with the full path.
        for (int i = 0; i < f.Répertoire1.ListCount(); ++i)
            if (f.Répertoire1.List(i) == (root / "sub").string()) f.Répertoire1.SetListIndex(i);
        EXPECT_EQ(f.InitDir.Text(), (root / "sub").string());
        EXPECT_EQ(f.Fichier1.Path(), (root / "sub").string());
        f.Commande1.SetValue(true);
    });
    // After OK, InitJustDir holds the folder without a separator and InitDir holds it with one.
    // The folder is also appended as the last entry of ListeModifiable1.
    EXPECT_EQ(d.InitJustDir.Text(), (root / "sub").string());
    EXPECT_EQ(d.InitDir.Text(), (root / "sub").string() + "/");
    ASSERT_GE(d.ListeModifiable1.ListCount(), 1);
    EXPECT_EQ(d.ListeModifiable1.List(d.ListeModifiable1.ListCount() - 1), (root / "sub").string());
}

// Cancel is told apart from OK by Tag: "Cancel" here, empty after OK. Both paths come back empty
// and the form is hidden.
TEST_F(ChooserTest, CancelEmptiesThePathsAndMarksTheForm) {
    FrmDialogForm& d = Choose((root / "a.set").string(), "*.*", [](FrmDialogForm& f) { f.Commande2.SetValue(true); });
    EXPECT_EQ(d.Tag(), "Cancel");
    EXPECT_EQ(d.InitDir.Text(), "");
    EXPECT_EQ(d.InitJustDir.Text(), "");
    EXPECT_FALSE(d.Visible());
}

// Setting the Filter text alone sets its fore colour, with no Show needed: any filter but "*.*"
// gives 0x0000FF, and "*.*" gives 0.
TEST_F(ChooserTest, FilterOtherThanAllFilesIsRed) {
    FrmDialogForm& d = frmDialog();
    d.Filter.SetText("*.set");
    EXPECT_EQ(d.Filter.ForeColor(), 0x0000FFL);
    d.Filter.SetText("*.*");
    EXPECT_EQ(d.Filter.ForeColor(), 0L);
}

// SplitPath cuts after the last "/" and keeps the separator with the folder. As "abc" shows, a
// text with no separator comes back as "a" and "bc", not as an empty folder and the whole name.
TEST(ChooserSplitPath, FolderAndFile) {
    std::string dir, file;
    FrmDialogForm::SplitPath("/data/db/a.set", dir, file);
    EXPECT_EQ(dir, "/data/db/");
    EXPECT_EQ(file, "a.set");
    FrmDialogForm::SplitPath("abc", dir, file);
    EXPECT_EQ(dir, "a");
    EXPECT_EQ(file, "bc");
}
