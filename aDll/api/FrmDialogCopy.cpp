/*
 * Hands out the one shared instance of the library's chooser form.
 */
#include "aDll/api/FrmDialogCopy.h"

FrmDialogForm& LibraryFrmDialog() { return forms::FormInstance<FrmDialogCopyForm>(); }
