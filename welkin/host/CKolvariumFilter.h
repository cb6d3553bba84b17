// The base of filter plug-ins: it turns each of the host's selectors into one work operation and its outcome into a
// host result, and describes the image that is to be filtered.
#pragma once

#include "welkin/host/CKolvariumPlugin.h"

namespace Welkin {

// Rectangles are in filter coordinates: the document's, or with a floating selection those of the floating pixels.
class CKolvariumFilter : public CKolvariumPlugin {
public:
    // Becomes GetKolvariumFilter().
    explicit CKolvariumFilter(PluginOptions options = {});
    ~CKolvariumFilter() override;

    // A CKolvariumError becomes the result, without an alert. Any other exception is reported and gives 1, and so does,
    // without a report, work that answers false.
    Kolvarium::Result HandleAbout(const Kolvarium::AboutRecord* record, intptr_t* data);
    Kolvarium::Result HandleParameters(Kolvarium::FilterRecord* record, intptr_t* data);
    Kolvarium::Result HandlePrepare(Kolvarium::FilterRecord* record, intptr_t* data);
    Kolvarium::Result HandleStart(Kolvarium::FilterRecord* record, intptr_t* data);
    Kolvarium::Result HandleContinue(Kolvarium::FilterRecord* record, intptr_t* data);
    Kolvarium::Result HandleFinish(Kolvarium::FilterRecord* record, intptr_t* data);

    // Nothing before the first call.
    [[nodiscard]] std::optional<Kolvarium::Selector> GetSelector() const { return selector_; }
    // The word that the host keeps for the plug-in between calls.
    [[nodiscard]] intptr_t* GetDataPointer() const { return data_; }
    // Whether the host asked for the dialog in this run; a repeat of the last filter comes without.
    [[nodiscard]] bool DidParametersRun() const { return parametersRan_; }

    // The image.
    [[nodiscard]] Kolvarium::ImageMode GetImageMode() const { return Record().imageMode; }
    [[nodiscard]] int GetBitsPerChannel() const { return GetModeTraits().bitsPerChannel; }
    // Of the colours, without the transparency.
    [[nodiscard]] int GetChannelCount() const { return GetModeTraits().colorChannels; }
    [[nodiscard]] Kolvarium::ColorSpace GetColorSpaceClass() const { return GetModeTraits().colorSpace; }
    // In pixels per inch.
    [[nodiscard]] double GetHorizontalResolution() const;
    [[nodiscard]] double GetVerticalResolution() const;
    [[nodiscard]] bool HasSelection() const;
    [[nodiscard]] bool HasEditableTransparency() const;
    // Without folder and extension; empty when the host gives none.
    [[nodiscard]] CUtf8String GetDocumentName() const;

    // The area to be filtered.
    [[nodiscard]] CIntRect GetFilterRect() const;
    // Of the pixels that can be written: the document's, or the floating selection's.
    [[nodiscard]] CIntPoint GetImageSize() const;
    [[nodiscard]] CIntRect GetDocumentBounds() const;
    // Added to filter coordinates, it gives the document's, in which the host's channels lie.
    [[nodiscard]] CIntPoint GetDocumentOffset() const;

    // Off, the filter applies the selection to its output itself.
    void SetAutoMask(bool on);
    // The request that the next advance-state call serves.
    void SetOutputRect(const CIntRect& rect);
    void ClearAdvanceRequest();

    // DrawImageThroughHost in the 8-bit mode of the document's colour space, whatever the document's depth. A pixmap
    // whose planes are not of 8 bits is not drawn, since the host would read its samples as bytes.
    void DrawImage(const CBasicPixmap& pixmap, const CIntRect& rect, CSystemPort& port, const CIntPoint& position,
                   Transparency transparency) const;

    // CKolvariumPlugin
    [[nodiscard]] Kolvarium::FilterRecord* GetFilterRecord() const final { return record_; }
    [[nodiscard]] uint32_t GetHostSignature() const override { return Record().hostSignature; }
    [[nodiscard]] bool ShouldShowDialog() const override;

    // CProcess
    [[nodiscard]] CUtf8String GetWindowClassName(EWindowClassKind kind) const override;
    [[nodiscard]] uint32_t GetWindowKindCode(EWindowObjectKind kind) const override;

protected:
    // The work. False is a failure or a cancel, of which the user has been told whatever there is to tell.
    virtual bool DoParameters() { return true; }
    // Before DoPrepare: divides the host's budget and sizes the tile cache. Throws CError when the budget is refused.
    virtual bool NegotiateFilterMemory();
    virtual bool DoPrepare() { return true; }
    virtual bool DoStart() { return false; }
    virtual bool DoContinue() { return true; }
    virtual void DoFinish() {}

    // On, as it starts, the tile cache takes its memory from the host's buffer suite, outside the budget.
    void SetUsesBufferSuite(bool on) { usesBufferSuite_ = on; }

    // CKolvariumPlugin
    void SizeTileCache(CVirtualHeap& heap) override;

private:
    void BeginCall(Kolvarium::Selector selector, Kolvarium::FilterRecord* record, intptr_t* data);
    bool ForgetParametersUnless(bool succeeded);
    [[nodiscard]] Kolvarium::ModeTraits GetModeTraits() const;
    [[nodiscard]] Kolvarium::BigDocument GetGeometry() const;
    [[nodiscard]] CUtf8String GetDocumentPath() const;

    Kolvarium::FilterRecord* record_ = nullptr;
    intptr_t* data_ = nullptr;
    std::optional<Kolvarium::Selector> selector_;
    bool parametersRan_ = false;
    bool usesBufferSuite_ = true;
};

// Null when none exists.
[[nodiscard]] CKolvariumFilter* GetKolvariumFilter();

}  // namespace Welkin
