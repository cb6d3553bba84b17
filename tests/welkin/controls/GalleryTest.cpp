// One window with every control in its states, at both ends of the interface's brightness and at two scales. The
// pictures are saved as screenshots/gallery-*.png, for a person to look at.
//
// To show another control, add its elements to kShelves; what a layout text cannot say goes into Furnish.
#include "tests/welkin/controls/DrawnControlFixture.h"
#include "tests/welkin/views/windows/WindowFromLayout.h"
#include "welkin/assembled/CComboBox.h"
#include "welkin/controls/lists/CListBox.h"
#include "welkin/controls/popups/CMenuBarPane.h"
#include "welkin/controls/popups/CMenuPopup.h"
#include "welkin/controls/popups/CRadioPopup.h"
#include "welkin/controls/progress/CSystemProgress.h"
#include "welkin/controls/tabs/CTabbedPane.h"
#include "welkin/controls/text/CEditString.h"
#include "welkin/controls/zoom/CZoomProgressCombo.h"
#include "welkin/graphics/theme/CDrawTools.h"
#include "welkin/views/interaction/CMenuBar.h"
#include "welkin/views/interaction/CTool.h"
#include "welkin/views/interaction/CToolSet.h"
#include "welkin/views/sheets/CListSheet.h"

namespace Welkin {
namespace {

// A titled row of the gallery. Every exhibit is one layout element, and must show something.
struct Shelf {
    // Serves as the row's label and as its view ID, by which the test finds the row again. It has
    // to be unique, and a single quote in it would end the layout's string early.
    std::string title;
    // Each string must yield exactly one direct child of the row, since the test counts them;
    // nested elements, such as the pages of a tabbed frame, do not count.
    std::vector<std::string> exhibits;
};

// Some IDs are tied to other places: 'switch' on the Popups shelf names the pane on the Frames
// shelf, 'in' and 'out' match the tools that the test creates, and 'busy' is looked for in
// Furnish.
const Shelf kShelves[] = {
    {"Labels",
     {"CStaticText(text: 'Plain');", "CStaticText(text: 'Bold', text_font: kFont_UIBold);",
      "CStaticText(text: 'Small', text_font: kFont_UISmall);", "CStaticText(text: 'Disabled', view_disabled: true);",
      "CStaticText(text: 'Shortened at the end', width: 80, text_trim: kTrim_End);"}},
    {"Push buttons",
     {"CPushButton(button_label: 'OK', default_button: true);", "CPushButton(button_label: '&Cancel');",
      "CPushButton(button_label: 'Disabled', view_disabled: true);"}},
    {"Check boxes",
     {"CCheckButton(button_label: 'Off');", "CCheckButton(button_label: '&On', button_value: 1);",
      "CCheckButton(button_label: 'Mixed', tri_state: true, button_value: 2);",
      "CCheckButton(button_label: 'Disabled', button_value: 1, view_disabled: true);"}},
    {"Radio buttons",
     {"CRadioButton(button_label: 'Off');", "CRadioButton(button_label: 'O&n', button_value: 1);",
      "CRadioButton(button_label: 'Disabled', button_value: 1, view_disabled: true);"}},
    {"Drawn buttons",
     {"CCustomButton(button_label: 'Custom', width: 60, height: 20);",
      "CCustomButton(button_label: 'Disabled', width: 60, height: 20, view_disabled: true);",
      "CButton(button_value: 1);", "CButton(button_style: kButtonStyle_Bevel);",
      "CButton(button_style: kButtonStyle_Tool, button_value: 1);", "CButton(button_style: kButtonStyle_Disclosure);",
      "CButton(button_style: kButtonStyle_Disclosure, button_value: 1);",
      "CButton(button_style: kButtonStyle_Disclosure, view_disabled: true);"}},
    {"Icon buttons",
     {"CIconButton(icon: 'ZoomPlus.png');", "CIconButton(icon: 'ZoomPlus.png', button_value: 1);",
      "CIconButton(icon: 'ZoomPlus.png', button_style: kButtonStyle_Bevel);",
      "CIconButton(icon: 'ZoomPlus.png', view_disabled: true);",
      "CIconButtonDropDown(icon: 'ZoomPlus.png', width: 40, button_style: kButtonStyle_Bevel);",
      "CIconButtonDropDown(width: 23, button_style: kButtonStyle_Bevel);"}},
    {"Tools",
     {R"(CToolGrid(cell_count_x: 2, placement: place_row) {
             CToolButton(view_id: 'in', frame_interior: 0); CToolButton(view_id: 'out', frame_interior: 1); })",
      R"(CToolGrid(cell_count_x: 2, placement: place_row, tool_frame: kToolFrame_LDiv, view_disabled: true) {
             CToolButton(view_id: 'in', frame_interior: 0); CToolButton(view_id: 'out', frame_interior: 1); })"}},
    {"Popups",
     {"CRadioPopup(width: 90);", "CRadioPopup(width: 90, view_disabled: true);",
      "CSwitchPopup(width: 80, switch_id: 'switch');", "CFlyoutPopup();",
      "CFlyoutPopup(control_size: kControlSize_Small);", "CFlyoutPopup(view_disabled: true);"}},
    {"Wells",
     {"CWellPopup(width: 50, height: 20);", "CWellPopup(width: 50, height: 20, view_disabled: true);",
      "CEditPopupSlider(number_maximum: 100, number_value: 100);", "CEditPopupSlider(view_disabled: true);",
      "CPopupSlider(icon: 'ZoomPlus.png', button_style: kButtonStyle_Bevel);"}},
    {"Tabs",
     {R"(CTabbedFrame(case_id: 'two', width: 190, placement: place_offscreen) {
             CTabbedPane(view_id: 'one', title: 'One');
             CTabbedPane(view_id: 'two', title: 'Two') { CStaticText(text: 'Second page'); }
             CTabbedPane(view_id: 'three', title: 'Three'); })",
      R"(CTabbedFrame(case_id: 'plus', width: 100, tab_style: kTabStyle_IconBar, placement: place_offscreen) {
             CTabbedPane(view_id: 'plus', title: 'Plus', icon: 'ZoomPlus.png', width: 10, height: 8);
             CTabbedPane(view_id: 'minus', title: 'Minus', icon: 'ZoomMinus.png'); })"}},
    {"Combo boxes",
     {"CComboBox(width: 90);", "CComboBox(width: 90, combo_editable: true);",
      "CComboBox(width: 90, view_disabled: true);"}},
    {"Lists",
     {"CListBox(width: 90, height: 34);", "CListBox(width: 90, height: 34, view_disabled: true);",
      "CListSheet(width: 90, height: 34);"}},
    {"Zoom", {"CZoomProgressCombo(in_scroll_gap: true);", "CZoomPanel(view_disabled: true);"}},
    {"Progress",
     {"CSystemProgress(width: 100);", "CSystemProgress(view_id: 'busy', width: 100);",
      "CProgressBar(width: 100, height: 12);"}},
    {"Frames",
     {R"(CFramePane(frame_style: kFrameActiveBorder, margin_top: 0) {
             CFrameInsert(vertical: align_top, margin_width: 12) { CStaticText(text: 'Group'); }
             CStaticText(text: 'Its content'); })",
      "CFramePane(frame_style: kFrameEtched, width: 40, height: 40);",
      "CGroupPane(frame_style: kFrameIn3D, width: 40, height: 40);",
      R"(CSwitchPane(view_id: 'switch', case_id: 'second', placement: place_offscreen) {
             CCasePane(view_id: 'first', title: 'First') { CStaticText(text: 'First case'); }
             CCasePane(view_id: 'second', title: 'Second') { CStaticText(text: 'Second case'); } })"}},
    {"Menu bar", {"CMenuBarPane(width: 150);", "CMenuBarPane(width: 150, view_disabled: true);"}},
    {"Size bars",
     {"CVerticalSizeBar(height: 30);", "CSizeBar(height: 30, view_disabled: true);", "CHorizontalSizeBar(width: 50);",
      "CSizeBar(icon: 'ZoomPlus.png', width: 15, height: 12);",
      "CFramePane(frame_style: kFrameIn3D) { CTabEnclosurePane(width: 40, height: 24); }"}},
    {"Images",
     {"CStaticImage(icon: 'ZoomPlus.png', frame_style: kFrameEtched, interior_height: 20);",
      "CStaticImage(icon: 'ZoomPlus.png', interior_height: 20, view_disabled: true);"}},
    {"Fields",
     {"CEditString(width: 80);", "CEditString(width: 70, view_disabled: true);",
      "CEditNumber(number_value: '35.5', width: 50, decimal_digits: 1, number_format: kNumber_Decimal);"}},
    {"Sliders",
     {"CZanthSlider(slider_maximum: 100, slider_value: 30);",
      "CZanthSlider(slider_maximum: 60, slider_value: 60, slider_style: kSlider_Dorvane);",
      "CZanthSlider(slider_maximum: 60, slider_value: 30, view_disabled: true);"}},
    {"More sliders",
     {"CZanthSlider(slider_maximum: 60, slider_style: kSlider_Block);",
      R"(CZanthSlider(slider_maximum: 60, slider_value: 30, slider_fill: kSliderFill_GradientRGB, color1_r: 255,
                      color2_b: 255, color2_r: 0, color2_g: 0);)",
      "CZanthSlider(slider_maximum: 40, slider_value: 10, control_orient: kControlOrient_Vertical);",
      "CAngleSlider(slider_maximum: 360, slider_value: 45);",
      "CAngleSlider(slider_maximum: 360, slider_value: 90, view_disabled: true);"}},
    {"Edit slider", {"CEditSlider(width: 220, number_maximum: 100, number_value: 40);"}},
    {"Scroll bars",
     {"CScrollBar(width: 120, slider_maximum: 100, slider_value: 30, scroll_page: 25);",
      "CScrollBar(width: 80, slider_maximum: 100, scroll_page: 25, view_disabled: true);",
      "CScrollBar(height: 70, slider_orientation: kSlider_Vertical, slider_maximum: 100, scroll_page: 50);",
      "CSizeBox();"}},
    {"Drawn bars",
     {"CCustomScrollbar(width: 90, slider_maximum: 100, slider_value: 50, scroll_page: 25);",
      R"(CCustomScrollbar(width: 90, slider_maximum: 100, slider_value: 50, scroll_page: 25,
                          scrollbar_style: kScrollbarStyle_Halvek);)",
      R"(CCustomScrollbar(width: 70, slider_maximum: 100, scroll_page: 25,
                          scrollbar_style: kScrollbarStyle_HalvekMini);)"}},
};

// Two columns are as many as the screen holds at scale 2.
constexpr std::size_t kShelvesPerColumn = (std::size(kShelves) + 1) / 2;

// Builds the whole window as one layout text: a dialog that holds columns, columns that hold rows,
// and rows that hold a label followed by the exhibits.
std::string MakeGalleryText() {
    std::string text = "CDialog(window_title: 'Gallery', placement: place_row, margin: 8, spacing: 12) {";
    // With 24 shelves a column takes (24 + 1) / 2 = 12, so the columns start at 0 and 12. Rounding
    // up keeps an odd count in two columns: 25 shelves would split into 13 and 12.
    for (std::size_t first = 0; first < std::size(kShelves); first += kShelvesPerColumn) {
        text += "CPane(placement: place_column, vertical: align_top, spacing: 8, view_target: true) {";
        // The minimum stops the last column at the end of the array when it is not full.
        for (std::size_t index = first; index < std::min(first + kShelvesPerColumn, std::size(kShelves)); ++index) {
            const Shelf& shelf = kShelves[index];
            text += "CPane(view_id: '" + shelf.title + "', placement: place_row, spacing: 6, view_target: true) {";
            // The fixed width makes the exhibits of all rows in a column start at the same x.
            text += "CStaticText(text: '" + shelf.title + "', width: 84);";
            for (const std::string& exhibit : shelf.exhibits) {
                text += exhibit;
            }
            text += "}";
        }
        text += "}";
    }
    return text + "}";
}

// Compares every pixel with the top left one, so a picture counts as drawn as soon as it holds a
// second colour. A picture without pixels is blank too, because the loops never run.
bool IsBlank(const Testing::Screenshot& picture) {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.At(x, y) != picture.At(0, 0)) {
                return false;
            }
        }
    }
    return true;
}

// A row with a text of its own, so that the tree on the Lists shelf has something to show at both
// of its depths.
class LabelRow : public CListSheetNode {
public:
    using CListSheetNode::CListSheetNode;

    void DrawRow(ListDrawing& drawing, const CDoubleRect& rect, int depth) override {
        // The base class draws first, so the label lands on top of whatever it paints.
        CListSheetNode::DrawRow(drawing, rect, depth);
        CFontState font = GetDrawTools()->GetUIFont();
        // The colour is fetched at each drawing, not stored, so it follows the brightness under
        // test.
        font.SetColor(GetDrawTools()->GetHighContrastTextColor());
        // Each depth moves the label 12 to the right: the child at depth 1 starts at 12, its
        // parent at 0.
        ItemLabel{depth == 0 ? "A node" : "Its child"}.Draw(drawing.port, rect + CDoublePoint(12 * depth, 0), font, {});
    }

protected:
    // Two rows of 16 take 32, which fits the list sheet's height of 34.
    CDoublePoint MeasureRow() override { return {80, 16}; }
};

// Fills the controls whose items cannot be written in a layout text. A view of another class
// passes through untouched.
void FurnishList(CView& view) {
    if (auto* combo = dynamic_cast<CComboBox*>(&view)) {
        combo->AppendItem(std::make_unique<CComboBoxItem>(*combo, "A choice"));
        combo->SelectItem(1);
    } else if (auto* list = dynamic_cast<CListBox*>(&view)) {
        list->AppendItem(std::make_unique<CListBoxItem>(*list, "Selected"));
        list->AppendItem(
            std::make_unique<CListBoxItem>(*list, "Icon", CStateIconSet::CStateIconSetNamed("ZoomPlus.png")));
        // Items count from 1, so this picks the row labelled "Selected" and leaves the icon row in
        // its normal state.
        list->SelectItem(1, /*notify=*/false);
    } else if (auto* tree = dynamic_cast<CListSheet*>(&view)) {
        // Walks down while it builds: the first pass hangs a node under the root, the second hangs
        // a child under that node. Taking child 0 relies on the tree having been empty.
        CListSheetNode* node = &tree->GetRoot();
        for (int depth = 0; depth < 2; ++depth) {
            node->AppendChild(std::make_unique<LabelRow>(node));
            node = node->GetChild(0)->AsNode();
        }
        // After the loop `node` is the deepest row, so revealing it brings the child into view and
        // not just its parent.
        tree->RevealSlot(*node);
    }
}

// The parameters are for TEST_P alone. A TEST_F on this class runs once and must not call
// GetParam.
class GalleryTest : public Testing::DrawnControlFixture,
                    public testing::WithParamInterface<std::tuple<int /*brightness*/, int /*scale*/>> {
protected:
    // Gives a view the content or state that its layout text lacks, then does the same for its
    // children. The casts form one chain, so a view gets the first branch that fits; a more
    // general class has to stand below the classes derived from it.
    void Furnish(CView& view) {
        FurnishList(view);
        // Only an empty popup is filled. One that has items already keeps them and goes on to the
        // casts below.
        if (auto* popup = dynamic_cast<CRadioPopup*>(&view); popup != nullptr && popup->GetItemCount() == 0) {
            popup->AppendItemText("A choice");
            popup->SelectItem(1);
        } else if (auto* flyout = dynamic_cast<CMenuPopup*>(&view)) {
            // All flyouts and tabs share the fixture's one menu, which holds the single command
            // "First".
            flyout->SetMenu(&menu_);
        } else if (auto* tab = dynamic_cast<CTabbedPane*>(&view)) {
            tab->SetTabMenu(&menu_);
        } else if (auto* titles = dynamic_cast<CMenuBarPane*>(&view)) {
            titles->SetMenuBar(&menuBar_);
            // Titles count from 0 here, unlike the items above: 0 is "&Hot" and 1 is "&Open", in
            // the order in which the test adds them. That leaves "&Off" as the third look.
            titles->SetHotState({.hot = 0, .open = 1}, false);
        } else if (auto* bar = dynamic_cast<CProgressBar*>(&view)) {
            // The two system bars differ only by ID: 'busy' gets -1, the other 0.5, so the shelf
            // shows two states.
            bar->SetValue(bar->GetID() == CObjID("busy") ? -1.0 : 0.5);
        } else if (auto* zoom = dynamic_cast<CZoomPanel*>(&view)) {
            // The 2.0 matters: 2 / 3 in integers would be 0.
            zoom->SetZoom(2.0 / 3);
        } else if (typeid(view) == typeid(CEditString)) {
            static_cast<CEditString&>(view).SetText("Some text");
        }
        // The children are read after the view itself is furnished, so any that the step above has
        // added are visited too.
        for (CPane* child : view.GetChildren()) {
            Furnish(*child);
        }
    }

    CMenuBar menuBar_;
};

TEST_P(GalleryTest, BuildsAndDrawsEveryControl) {
    const auto [brightness, scale] = GetParam();
    // Brightness and scale are set before the layout is opened, so the controls are built under
    // them as well as drawn.
    process_->brightness = static_cast<std::uint32_t>(brightness);
    SetScale(scale);
    // The set, its group and both tools have to exist before the layout is opened, as the tool
    // buttons refer to them by ID alone. Each object points to the one declared before it, and
    // destruction in reverse order keeps those pointers valid.
    CToolSet tools(CObjID("welkin/tool/set/default"));
    CToolGroup group(&tools, CObjID("group"));
    const CTool zoomIn(&group, "ZoomPlus.png", CObjID("in"));
    const CTool zoomOut(&group, "ZoomMinus.png", CObjID("out"));

    MakeMenu<CMenu>(menuBar_, "&Hot", CObjID("hot"), kMenu_Enabled);
    MakeMenu<CMenu>(menuBar_, "&Open", CObjID("open"), kMenu_Enabled);
    // Made without kMenu_Enabled, unlike the two above, to show a disabled title.
    MakeMenu<CMenu>(menuBar_, "&Off", CObjID("off"));

    OpenLayout(MakeGalleryText().c_str());
    // With the corner at (0, 0), the right and bottom edges equal the frame's width and height, so
    // the comparison with the screen below tests the size alone.
    window_->MoveFrameTo({0, 0});
    Furnish(*window_);
    RECT frame{};
    ::GetWindowRect(window_->GetWindowHandle(), &frame);
    EXPECT_LE(frame.right, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(frame.bottom, ::GetSystemMetrics(SM_CYSCREEN));
    // Both parameters are part of the name, so the four runs do not overwrite each other's
    // pictures.
    PictureOf(*window_).Save("gallery-brightness" + std::to_string(brightness) + "-scale" + std::to_string(scale));

    for (const Shelf& shelf : kShelves) {
        // The count expected below is one more than the exhibits because the title label is a
        // child too: the five labels make a row of six. It is an ASSERT, so a wrong row ends the
        // test before its children are examined.
        const CPane& row = Find(shelf.title.c_str());
        // A class without a builder leaves a gap and says nothing.
        ASSERT_EQ(row.CountChildren(), shelf.exhibits.size() + 1) << shelf.title;
        // The title label is checked along with the exhibits.
        for (const CPane* exhibit : row.GetChildren()) {
            SCOPED_TRACE(testing::Message() << shelf.title << ", child " << exhibit->GetIndexInParent());
            // Fails when the row, a column or the window cuts off part of the control. Only the
            // bounding rectangle is compared, so a hole inside the visible region would not be
            // noticed.
            EXPECT_EQ(exhibit->GetVisibleRegion().GetBoundsRect(), exhibit->GetBounds());
            // Disabled controls have to pass as well, so they too must show at least two colours.
            EXPECT_FALSE(IsBlank(PictureOf(*exhibit)));
        }
    }
}

// Opens windows of several kinds next to the gallery and checks that none is blank. It takes no
// parameters, so it uses the fixture's own brightness and scale.
TEST_F(GalleryTest, OpensEveryKindOfWindowBesideIt) {
    using Testing::OpenWindowFromLayout;
    CWindow& gallery = OpenLayout(MakeGalleryText().c_str());
    gallery.MoveFrameTo({0, 0});
    Furnish(gallery);
    // Starts 20 to the right of the gallery, so that the column of windows does not cover it in
    // the picture of the screen.
    const int left = static_cast<int>(gallery.GetWindowRect().right) + 20;
    const std::string content = "CStaticText(text: 'Content'); CPushButton(button_label: 'Button', width: 140);";

    std::vector<std::unique_ptr<CWindow>> windows;
    int top = 0;
    for (const char* kind : {"CDocumentWindow", "CFloater", "CToolbar"}) {
        windows.push_back(OpenWindowFromLayout(gallery, kind, {left, top}, content));
        // The windows stand at 0, 120 and 240, which puts the MDI frame at 360.
        top += 120;
    }
    windows.push_back(OpenWindowFromLayout(gallery, "CMDIFrame", {left, top}, "CMDIPane(width: 400, height: 200);"));
    // Refers to the window, not to the vector's element, so it stays valid when the push_back
    // calls below reallocate the vector.
    CWindow& frame = *windows.back();
    // These documents are opened with the frame as their parent, not the gallery, and at different
    // corners so that both can be seen.
    for (const CIntPoint corner : {CIntPoint(10, 10), CIntPoint(120, 60)}) {
        windows.push_back(OpenWindowFromLayout(frame, "CDocumentWindow", corner, content));
    }
    // Lets pending messages, painting among them, be handled before the pictures are taken.
    Testing::PumpPending();
    for (const auto& window : windows) {
        EXPECT_FALSE(IsBlank(Testing::Screenshot::OfDrawingIn(window->GetWindowHandle()))) << window->GetTitle().View();
    }
    Testing::Screenshot::OfScreen().Save("gallery-windows");
    // Closes the windows from the last to the first, so the two documents go before the frame that
    // holds them. Leaving this to the vector's destructor would not guarantee that order.
    while (!windows.empty()) {
        windows.pop_back();
    }
}

// Combines to four runs: brightness 0 and 2, each at scale 1 and 2.
INSTANTIATE_TEST_SUITE_P(Looks, GalleryTest, testing::Combine(testing::Values(0, 2), testing::Values(1, 2)));

}  // namespace
}  // namespace Welkin
