#pragma once
// The drawing library's own copy of the file chooser (French captions; its cancel only hides it).
#include "shared/FrmDialog.h"

class FrmDialogCopyForm : public FrmDialogForm {
public:
    FrmDialogCopyForm() : FrmDialogForm(ChooserCopy::DrawingLibrary) {}
};

// The library's chooser, the one its windows show.
FrmDialogForm& LibraryFrmDialog();
