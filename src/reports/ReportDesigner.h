#pragma once
// The modal report designer: the pages of a template with their bands and objects, a
// property panel for the selection, a tree of the data fields and variables to drag onto
// bands, undo and redo. It edits the template it is given in place; its open, save and
// save-as commands are handed to the caller (the report wrapper), and it has no command
// that starts a new report.
#include "reports/DesignPage.h"
#include "reports/ReportTemplate.h"
#include "ui/a.h"
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QUndoStack;
class TRep;

// What the designer offers beyond the template: the linked data sets' fields, the
// variables, and the open and save commands.
struct TDesignerSource {
    struct Field {
        QString name;
        QString label;
    };
    QList<QPair<QString, QList<Field>>> dataSets; // "d0", "d1", ... with their fields
    QStringList variables;                       // the names of "u"
    // The open command: true when a template was loaded into the edited template.
    std::function<bool(QWidget *parent)> loadReport;
    // The save (false) and save-as (true) commands.
    std::function<bool(QWidget *parent, bool saveAs)> saveReport;
};

class TDesignerFrm : public TaFrm {
    Q_OBJECT
public:
    TDesignerFrm(TReportTemplate &tpl, TDesignerSource source, QWidget *parent = nullptr);
    ~TDesignerFrm() override;

    TReportTemplate &Template() const { return m_tpl; }
    QUndoStack *UndoStack() const { return m_undo; }
    TDesignSelection Selection() const;
    void Select(TDesignSelection sel);
    // Whether there are changes not saved into the table.
    bool IsModified() const;

    // The commands (also on the tool bar).
    void OpenReport();
    void SaveReport();
    void SaveReportAs();
    void AddObject(TRptObjectKind kind);
    void DeleteSelection();
    void AddBand(TRptBandKind kind);
    void DeleteBand();
    // A text object holding the text at that place of a band (a dropped field).
    void InsertField(int band, QPointF mm, const QString &text);
    // One undoable change of the template (mergeKey > 0: typing into the same property
    // of the same selection merges into one step).
    void Edit(const QString &label, const std::function<void(TReportTemplate &)> &change, int mergeKey = -1);
    // Puts a template and selection in place (undo and redo use it).
    void Apply(const TReportTemplate &tpl, TDesignSelection sel);

    QToolBar *ToolBar1;
    QAction *actOpen1;
    QAction *actSave1;
    QAction *actSaveAs1;
    QAction *actUndo1;
    QAction *actRedo1;
    QAction *actAddText1;
    QAction *actAddLine1;
    QAction *actAddRect1;
    QAction *actAddPicture1;
    QAction *actAddBarcode1;
    QAction *actDelete1;
    QToolButton *tbAddBand1;
    QAction *actDeleteBand1;
    QAction *actClose1;
    QTreeWidget *DataTree1;
    QScrollArea *ScrollBox1;
    TDesignPageView *PageView1;
    QStackedWidget *PropPanel1;
    // Page properties.
    QComboBox *cbPaper1;
    QComboBox *cbOrientation1;
    QDoubleSpinBox *edtMargins1[4];
    // Band properties.
    QDoubleSpinBox *edtBandHeight1;
    QComboBox *cbDataSet1;
    QLineEdit *edtCondition1;
    QCheckBox *chkNewPage1;
    // Object properties.
    QPlainTextEdit *memText1;
    QDoubleSpinBox *edtGeometry1[4]; // x, y, width, height in mm
    QFontComboBox *cbFont1;
    QDoubleSpinBox *edtFontSize1;
    QCheckBox *chkBold1;
    QCheckBox *chkItalic1;
    QCheckBox *chkUnderline1;
    QToolButton *btnFontColor1;
    QComboBox *cbHAlign1;
    QComboBox *cbVAlign1;
    QCheckBox *chkFrame1[4]; // left, top, right, bottom
    QDoubleSpinBox *edtFrameWidth1;
    QToolButton *btnFill1;
    QCheckBox *chkNoFill1;
    QComboBox *cbFormat1;
    QCheckBox *chkWordWrap1;
    QCheckBox *chkStretch1;
    QComboBox *cbBarcode1;
    QToolButton *btnPicture1;

public Q_SLOTS:
    void reject() override;

private:
    void BuildToolBar();
    QWidget *BuildDataTree();
    QWidget *BuildPropPanel();
    void LoadPanel();
    void UpdateCommands();
    void EditObject(const QString &label, const std::function<void(TRptObject &)> &change, int mergeKey = -1);
    void EditBand(const QString &label, const std::function<void(TRptBand &)> &change, int mergeKey = -1);
    void EditPage(const QString &label, const std::function<void(TRptPage &)> &change);
    // Asks for a colour through the modal seam; invalid when cancelled.
    QColor AskColour(const QColor &initial);
    void LoadPicture();
    // The band new objects go to: the selected one, else the first master band, else the first.
    int TargetBand() const;

    TReportTemplate &m_tpl;
    TDesignerSource m_source;
    QUndoStack *m_undo;
    int m_pageIndex = 0;
    bool m_loading = false;
    bool m_opened = false; // a file was opened and not saved yet
    TReportTemplate m_before;
    TDesignSelection m_beforeSel;
};

// The designer on the wrapper's report object; an empty report gets its first page.
void RunReportDesigner(TRep &rep);
