#pragma once

#include "layouts/page_design.h"
#include "layouts/page_layout_record.h"
#include "ui/layouts/object_dialogs.h"
#include "ui/layouts/page_image.h"
#include "ui/layouts/page_ruler.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace vorlane {

struct AppContext;

// How the page layout list opens the page designer: for a new layout, for the layout at a
// record number, or for a copy of a layout.
enum class PageDesignerMode { New = 1, Modify = 2, Copy = 3 };

// Runs the page designer "Page Creator" modally. In Modify and Copy modes it starts from
// layout (the caller's copy); in New mode from a new page. Saving writes into the program
// directory's page layout file: appended in New and Copy modes, at recordNumber in Modify
// mode. True when it saved.
bool RunPageDesigner(AppContext& context, PageDesignerMode mode, int recordNumber,
                     const PageLayoutRecord& layout, QWidget* parent);

using PageDesignerRun = std::function<bool(AppContext&, PageDesignerMode, int recordNumber,
                                           const PageLayoutRecord& layout, QWidget* parent)>;

} // namespace vorlane

// The page designer's window.
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace vorlane {

// "Page Creator": edits one page layout on a picture of the page. Nothing is written before
// "&Save"; "&Cancel" leaves the layout file as it was. The object dialogs are reached only
// through the ObjectDialogs given.
class TDoPages : public QDialog {
    Q_OBJECT
public:
    TDoPages(AppContext& context, PageDesignerMode mode, int recordNumber,
             const PageLayoutRecord& layout, ObjectDialogs dialogs = {}, QWidget* parent = nullptr);
    ~TDoPages() override;

    // True once the layout was written to the layout file.
    bool Saved() const { return m_saved; }
    const PageLayoutRecord& Layout() const { return m_layout; }
    int Zoom() const { return m_zoom; }
    // The design pixels per page unit at the current zoom and unit.
    int PixelsPerUnit() const;
    int Selected() const { return m_selected; }
    int PopupObject() const { return m_popupObject; }
    // The placement button that waits for its click on the page, if any.
    std::optional<PageObjectKind> Armed() const { return m_armed; }
    QMenu* PopupMenu() const { return m_popup; }
    PageImage* Page() const { return m_pageImage; }

    void DoSaveIt();
    void SetZoom(int zoom);
    // The object popup menu for object k, opened at a point of the screen.
    void DoPopUp(int k, QPoint globalPos);

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildPanel(QWidget* panel);
    void BuildMenus();
    void BuildPopup();
    void FormShow();
    void LoadPictures(bool warn);
    const QImage* PictureOf(const std::string& recordName);
    void ShowPageFields();
    void RedrawLayout();
    void SetButtons();
    void BuildObjMenu();
    void SetDownsFalse();
    void PlacementClick(int index);
    void DoNewObject(QPoint at);
    void PageMouseDown(QPoint at, Qt::MouseButton button);
    void PageMouseMove(QPoint at, Qt::MouseButtons buttons);
    void PageMouseUp(QPoint at, Qt::MouseButton button);
    void CheckAndSetCursor(QPoint at);
    void SetupPopUp(int k);
    bool PopupObjectValid() const;
    void ObjectDialog(const std::function<bool(PageObject&)>& dialog);
    void PopAlignment(int alignment);
    void PopTextFontClick();
    void PopBitmapClick();
    void PopDeleteClick();
    void PopFrontClick();
    void PopBackClick();
    void PageSizeChange();
    void PortraitChange(bool portrait);
    bool PageWidthExit();
    bool PageHeightExit();
    void InchesClick(bool inches);
    void Refuse(const Message& message, QLineEdit* field);
    template <class F> void Guard(F&& command);

    AppContext& m_context;
    PageDesignerMode m_mode;
    int m_recordNumber;
    ObjectDialogs m_dialogs;
    PageLayoutRecord m_layout;
    BitmapPictures m_pictures;
    int m_zoom = 2;
    bool m_saved = false;
    bool m_shown = false;
    bool m_loading = false;  // fields being set by the window, not by the user
    bool m_checking = false; // a custom field's message is up
    int m_selected = 0;
    int m_popupObject = 0;
    std::optional<PageObjectKind> m_armed;
    DragHandle m_drag = DragHandle::None;
    QPoint m_pressAt;
    bool m_leftDown = false;
    bool m_rightDown = false;

    QLineEdit* m_name = nullptr;
    QComboBox* m_paper = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    QLabel* m_widthLabel = nullptr;
    QLineEdit* m_width = nullptr;
    QLabel* m_heightLabel = nullptr;
    QLineEdit* m_height = nullptr;
    QCheckBox* m_inches = nullptr;
    std::array<QPushButton*, 8> m_placeButtons{};
    QScrollArea* m_scrollBox = nullptr;
    QWidget* m_pageArea = nullptr;
    PageRuler* m_topRuler = nullptr;
    PageRuler* m_leftRuler = nullptr;
    PageImage* m_pageImage = nullptr;
    QMenu* m_objectsMenu = nullptr;
    std::array<QAction*, PageLayoutRecord::kMaxObjects> m_objectActions{};
    std::array<QAction*, 3> m_zoomActions{};
    QMenu* m_popup = nullptr;
    std::array<QAction*, 11> m_popupActions{};
    std::array<QAction*, 3> m_alignActions{};
};

} // namespace vorlane
