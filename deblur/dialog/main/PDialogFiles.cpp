// The main dialog's file commands. The formats are the collection's business; this is the asking and the telling.
#include <optional>
#include <span>

#include "deblur/dialog/list/PKernelThumbnail.h"
#include "deblur/dialog/loupe/PPreviewManager.h"
#include "deblur/dialog/main/Alerts.h"
#include "deblur/dialog/main/ModelAccess.h"
#include "deblur/dialog/main/PCustomSaveFile.h"
#include "deblur/dialog/main/PDialog.h"
#include "welkin/assembled/CMessageAlert.h"
#include "welkin/runtime/base/PathText.h"
#include "welkin/runtime/storage/CFile.h"

namespace Project {
namespace {

constexpr const char* kWorkspaceExtension = ".dbw";
constexpr const char* kKernelExtension = ".knl";
constexpr const char* kPngExtension = ".png";

constexpr uint32_t kAnyCreator = 0x003F3F3F;

// Compares the tail of the name without regard to case, so "trace.PNG" counts as a PNG. The load
// and save commands choose the format by this test alone and never look into the file.
bool HasExtension(const CUtf8String& name, const char* extension) {
    return name.EndsWith(extension, LetterCase::Ignore);
}

// With no folder remembered, or one that no longer resolves, the navigator keeps its own starting
// place. A stale path is therefore no error here.
void StartInLastFolder(CNavigator& navigator) {
    if (Parameters().lastFolder.IsEmpty()) {
        return;
    }
    if (const std::optional<CDirectory> folder = ResolveDirectoryPath(Parameters().lastFolder, IfMissing::Fail)) {
        navigator.SetDirectory(*folder);
    }
}

// Empty when the user cancels. One file type carries all three extensions, so the answer doesn't
// say which kind was picked; LoadFile finds that out from the name.
std::optional<CFile> AskWhatToLoad(const PDialog& dialog) {
    FileTypeSpec type("$$$/Deblur/Dialog/FileType/LoadFileType=Workspace/Duve Vozer/PNG", FourCC("load"), kAnyCreator,
                      FourCC("dbw "));
    type.AddExtension(FourCC("knl "));
    type.AddExtension(FourCC("png "));

    COpenFile navigator(&dialog, 0, FourCC("dbLF"));
    navigator.AddFileType(type);
    navigator.SetTitle("$$$/Deblur/Dialog/LoadFile/Title=Load");
    StartInLastFolder(navigator);
    CFile file;
    if (!navigator.RunDialog(file)) {
        return std::nullopt;
    }
    // Remembered once the user has confirmed and before anything is read, so the next navigator
    // starts here even if the load then fails.
    Parameters().lastFolder = file.GetParent().GetPath();
    return file;
}

// Answers the error text; empty when all went well.
CUtf8String LoadKernel(const CFile& file) {
    KernelCollection& kernels = Collection();
    const bool isPng = HasExtension(file.GetName(), kPngExtension);
    // A name such as "trace.txt" is turned down before the collection is asked to do anything.
    if (!isPng && !HasExtension(file.GetName(), kKernelExtension)) {
        return "$$$/Deblur/Dialog/FileLoadError=Not a Workspace file or a Duve Vozer file.";
    }
    // On failure the reason lies in the collection's message, which is read straight after the
    // call that set it.
    if (!(isPng ? kernels.LoadBlurTracePng(file, kNoKernel) : kernels.LoadBlurTraceFile(file, kNoKernel))) {
        return kernels.GetMessage();
    }
    // Kept only after a successful load. SaveBlurTrace takes from it both the preselected type and
    // the extension of the proposed name.
    Parameters().lastKernelExtension = isPng ? kPngExtension : kKernelExtension;
    return {};
}

// What one run of the save navigator needs. `types` and `preselected` only refer to the caller's
// array, which has to live until AskWhereToSave returns.
struct SaveRequest {
    const char* title;
    std::span<const FileTypeSpec> types;
    const FileTypeSpec& preselected;
    CUtf8String name;
};

struct SavePlace {
    CDirectory folder;
    CUtf8String name;
};

// The name of the last save, or else the document's. A leading dot starts no extension.
CUtf8String ProposeBaseName(const CUtf8String& lastName, const CUtf8String& documentName) {
    // The remembered name is stored without its extension, and the callers append one to whatever
    // comes back.
    if (lastName.IsNotEmpty()) {
        return lastName;
    }
    // "street.psd" gives "street". If the split leaves nothing in front of the extension, the
    // whole document name is used, so that the proposal isn't just the extension that the caller
    // adds.
    const CUtf8String base = SplitFileExtension(documentName).base;
    return base.IsEmpty() ? documentName : base;
}

// Empty when the user cancels. The extension of the returned name is unchecked; each caller tests
// it against the formats it can write.
std::optional<SavePlace> AskWhereToSave(const PDialog& dialog, const SaveRequest& request) {
    PCustomSaveFile navigator(&dialog, 0, FourCC("dbSF"));
    for (const FileTypeSpec& type : request.types) {
        navigator.AddFileType(type);
    }
    navigator.SetTitle(request.title);
    StartInLastFolder(navigator);
    // `name` goes in as the proposal and comes back as what the user settled on, while `folder` is
    // filled in by the dialog.
    SavePlace place{.folder = {}, .name = request.name};
    if (!navigator.RunDialog(request.preselected, place.folder, place.name)) {
        return std::nullopt;
    }
    // Kept even if the caller then rejects the name or the write fails, so a second attempt starts
    // in the same folder.
    Parameters().lastFolder = place.folder.GetPath();
    return place;
}

void ReportSaveError(PDialog& dialog, const SavePlace& place) {
    CUtf8String explanation =
        "$$$/Deblur/Warning/SavingErrorOccurred=Make sure that the disk has room, and that \"^0\" is not read-only or "
        "in use.";
    explanation.ReplaceParameter(0, place.folder.GetPath() + place.name);
    ShowMessage(dialog, "$$$/Deblur/Warning/SavingFailed=The file could not be saved.", explanation);
}

}  // namespace

void PDialog::LoadFile() {
    const std::optional<CFile> file = AskWhatToLoad(*this);
    if (!file) {
        return;
    }
    CUtf8String error;
    // The workspace extension is tested here, so LoadKernel has just two formats left to tell
    // apart and its error text covers everything else.
    if (HasExtension(file->GetName(), kWorkspaceExtension)) {
        LoadWorkspace(*file, error);
    } else {
        error = LoadKernel(*file);
    }
    ReportLoadError(*file, error);
}

// False means a rejected file, a user who said no, or a failed load. `error` tells them apart: it
// stays empty when the user declines, and ReportLoadError then says nothing.
bool PDialog::LoadWorkspace(const CFile& file, CUtf8String& error) {
    KernelCollection& kernels = Collection();
    Parameters().lastFolder = file.GetParent().GetPath();
    error.Clear();
    // Checked before the question, so nobody is asked to give up the current workspace for a file
    // that can't be used.
    if (!kernels.CheckContainerFile(file)) {
        error = kernels.GetMessage();
        return false;
    }
    // Cancel is the default because OK discards the current workspace.
    if (RunAlert(*this, {.buttons = EAlertButtons::kOkCancel,
                         .message = "$$$/Deblur/Warning/LoadWorkspace=Loading a workspace will clear your current "
                                    "workspace. Do you want to proceed?",
                         .defaultButton = kAlertCancel}) != kAlertOk) {
        return false;
    }

    const bool loaded = kernels.LoadWorkspaceFile(file);
    // Copied whatever the result, so a message left by a successful load is reported too. The
    // list, the loupes and the dialog are likewise brought up to date after a failure.
    error = kernels.GetMessage();
    if (PKernelThumbnail* list = GetKernelThumbnail()) {
        list->ReloadItems();
    }
    previewManager_->Refresh();
    RefreshAndInvalidate();
    return loaded;
}

// The error text is the headline and the path goes into the explanation below it. An empty error
// shows nothing, so callers needn't test for success first.
void PDialog::ReportLoadError(const CFile& file, const CUtf8String& error) {
    if (error.IsNotEmpty()) {
        CUtf8String explanation = "$$$/Deblur/Warning/LoadingErrorOccurred=An error occurred during loading \"^0\".";
        explanation.ReplaceParameter(0, file.GetPath());
        ShowMessage(*this, error, explanation);
    }
}

void PDialog::SaveBlurTrace() {
    ParameterSet& parameters = Parameters();
    const FileTypeSpec types[] = {
        {"$$$/Deblur/Dialog/FileType/Kernel=Duve Vozer", FourCC("knls"), kAnyCreator, FourCC("knl ")},
        {"$$$/Deblur/Dialog/FileType/PNG=PNG File", FourCC("png "), kAnyCreator, FourCC("png ")},
    };
    // With no last name, a document "street.psd" and the last extension ".png", the proposal is
    // "street.png" with the PNG type preselected. Any other last extension preselects the kernel
    // type.
    const std::optional<SavePlace> place = AskWhereToSave(
        *this, {.title = "$$$/Deblur/Dialog/SaveKernel/Title=Save Duve Vozer",
                .types = types,
                .preselected = types[HasExtension(parameters.lastKernelExtension, kPngExtension) ? 1 : 0],
                .name = ProposeBaseName(parameters.lastKernelName, documentName_) + parameters.lastKernelExtension});
    if (!place) {
        return;
    }

    const KernelCollection& kernels = Collection();
    // The extension of the final name picks the writer, whichever type was selected in the
    // navigator.
    const bool isPng = HasExtension(place->name, kPngExtension);
    if (!isPng && !HasExtension(place->name, kKernelExtension)) {
        ShowMessage(*this, "Can only save as a KNL/PNG file.");
    } else if (isPng ? kernels.SaveBlurTracePng(place->folder, place->name)
                     : kernels.SaveBlurTraceFile(place->folder, place->name)) {
        // Only a completed save changes the next proposal. The base is stored alone because the
        // extension is appended again next time.
        parameters.lastKernelName = SplitFileExtension(place->name).base;
        parameters.lastKernelExtension = isPng ? kPngExtension : kKernelExtension;
    } else {
        ReportSaveError(*this, *place);
    }
}

// True only once the file is written. MayAbandonWorkspace relies on this: a cancelled navigator, a
// wrong extension or a failed write must all answer false, or Escape would close the dialog over
// unsaved changes.
bool PDialog::SaveWorkspace() {
    const FileTypeSpec types[] = {
        {"$$$/Deblur/Dialog/FileType/Workspace=Workspace", FourCC("dbws"), kAnyCreator, FourCC("dbw ")},
    };
    const std::optional<SavePlace> place = AskWhereToSave(
        *this, {.title = "$$$/Deblur/Dialog/SaveWorkspace/Title=Save Workspace",
                .types = types,
                .preselected = types[0],
                .name = ProposeBaseName(Parameters().lastWorkspaceName, documentName_) + kWorkspaceExtension});
    if (!place) {
        return false;
    }
    if (!HasExtension(place->name, kWorkspaceExtension)) {
        ShowMessage(*this, "Can only save as a DBW file.");
        return false;
    }
    if (!Collection().SaveWorkspaceFile(place->folder, place->name)) {
        ReportSaveError(*this, *place);
        return false;
    }
    Parameters().lastWorkspaceName = SplitFileExtension(place->name).base;
    return true;
}

}  // namespace Project
