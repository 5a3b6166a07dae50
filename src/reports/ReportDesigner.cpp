/*
 * The report designer dialog: a data tree of draggable field expressions, the page view, and a
 * stacked property panel for the page, a band or an object. Every edit is a whole-template
 * snapshot pushed onto a QUndoStack as a TTemplateCommand; pushing runs redo, which calls Apply to
 * install the new template, reset the page view and reload the panel. Property widgets edit
 * through Edit and its page, band and object forms, which do nothing while LoadPanel fills the
 * widgets. Mouse and keyboard edits in the page view change the template in place and are
 * snapshotted between EditStarted and EditFinished. Opening and saving go through callbacks in
 * TDesignerSource, which RunReportDesigner builds from a TRep.
 */
#include "reports/ReportDesigner.h"
#include "app/Pictures.h"
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include "platform/Modal.h"
#include "platform/qnLib.h"
#include "reports/ReportObject.h"
#include "reports/ReportWindow.h"
#include "reports/qnRep.h"
#include "ui/Guard.h"
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {
// Turns the UTF-8 literals of the labels into QStrings.
QString S(const char *utf8) { return QString::fromUtf8(utf8); }

// One undo step: the whole template and the selection before and after. Templates are
// small, and one kind of step serves every edit the designer makes.
class TTemplateCommand : public QUndoCommand {
public:
    // The before and after templates are taken by value and moved in, so a step owns its own
    // copies and stays valid whatever happens to the live template later.
    TTemplateCommand(TDesignerFrm *form, const QString &label, TReportTemplate before, TDesignSelection selBefore,
                     TReportTemplate after, TDesignSelection selAfter, int mergeKey)
        : QUndoCommand(label), m_form(form), m_before(std::move(before)), m_after(std::move(after)),
          m_selBefore(selBefore), m_selAfter(selAfter), m_key(mergeKey) {}
    // Undo and redo both replace the whole template through Apply, which also restores the
    // selection stored for that side of the step.
    void undo() override { m_form->Apply(m_before, m_selBefore); }
    // QUndoStack calls redo as soon as a command is pushed, so pushing a step is also what
    // installs its after template.
    void redo() override { m_form->Apply(m_after, m_selAfter); }
    // With -1 the stack never tries to merge; the MergeKey values let steps of the same typed
    // property merge.
    int id() const override { return m_key; }
    // Called only for a newer command with the same id; every command on this stack is a
    // TTemplateCommand, so the cast holds. Merging keeps this step's before state and takes the
    // newer after state. Typing three characters into the text box with the object still selected
    // makes one step whose undo restores the text from before the first character. A different
    // selection afterwards keeps the steps apart.
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *c = static_cast<const TTemplateCommand *>(other);
        if (c->m_selAfter != m_selAfter)
            return false;
        m_after = c->m_after;
        return true;
    }

private:
    TDesignerFrm *m_form;
    TReportTemplate m_before, m_after;
    TDesignSelection m_selBefore, m_selAfter;
    int m_key;
};

// Merge keys of typed properties.
enum MergeKey { MergeText = 1, MergeFormat, MergeCondition };

// The data tree hands out the expression of a field as dragged text.
class TDataTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Only items with an expression in UserRole contribute; group items have none. With single
    // selection the text is one expression such as [d0.Id].
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override
    {
        auto *mime = new QMimeData;
        QStringList texts;
        for (QTreeWidgetItem *i : items)
            if (!i->data(0, Qt::UserRole).toString().isEmpty())
                texts << i->data(0, Qt::UserRole).toString();
        mime->setText(texts.join(u' '));
        return mime;
    }
};

// The combo box keeps each PageSizeId as int item data, which LoadPanel later looks up to show the
// page's paper.
const QList<QPair<QString, QPageSize::PageSizeId>> Papers{
    {QStringLiteral("A4"), QPageSize::A4}, {QStringLiteral("A3"), QPageSize::A3}, {QStringLiteral("A5"), QPageSize::A5},
    {QStringLiteral("B5"), QPageSize::B5}, {QStringLiteral("Letter"), QPageSize::Letter}};

// The empty first entry lets an object have no display format.
const QStringList Formats{QString(), QStringLiteral("#,##0.00"), QStringLiteral("0.00"), QStringLiteral("0"),
                          QStringLiteral("yyyy-mm-dd"), S("yyyy年m月d日"), QStringLiteral("yyyy-mm-dd hh:nn")};

// An invalid colour, such as an object with no fill, gives a transparent swatch.
QIcon ColourIcon(const QColor &c)
{
    QPixmap pm(16, 16);
    pm.fill(c.isValid() ? c : QColor(Qt::transparent));
    return QIcon(pm);
}
} // namespace

// The form edits the template it is given; RunReportDesigner passes the report's own template.
TDesignerFrm::TDesignerFrm(TReportTemplate &tpl, TDesignerSource source, QWidget *parent)
    : TaFrm(parent), m_tpl(tpl), m_source(std::move(source)), m_undo(new QUndoStack(this))
{
    setObjectName(QStringLiteral("DesignerFrm"));
    setWindowTitle(S("报表设计"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    // An empty template gets a blank one, so there is always a page at index 0 for the view and
    // panel.
    if (m_tpl.IsEmpty())
        m_tpl = TReportTemplate::NewBlank();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolBar();
    layout->addWidget(ToolBar1);
    auto *split = new QSplitter(this);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->addWidget(BuildDataTree());
    ScrollBox1 = new QScrollArea(split);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    ScrollBox1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PageView1 = new TDesignPageView;
    ScrollBox1->setWidget(PageView1);
    split->addWidget(ScrollBox1);
    split->addWidget(BuildPropPanel());
    split->setStretchFactor(1, 1);
    split->setSizes({190, 760, 270});
    layout->addWidget(split, 1);

    // Page 0 is shown first; Apply later keeps the page index within the template's page count.
    PageView1->SetTemplate(&m_tpl, 0);
    connect(PageView1, &TDesignPageView::SelectionChanged, this, [this] { LoadPanel(); UpdateCommands(); });
    connect(PageView1, &TDesignPageView::Changed, this, [this] { LoadPanel(); });
    // A mouse or keyboard edit in the view changes m_tpl in place, so the state from before it has
    // to be copied here, at its start.
    connect(PageView1, &TDesignPageView::EditStarted, this, [this] {
        m_before = m_tpl;
        m_beforeSel = Selection();
    });
    // A step is pushed only when the edit changed something; -1 keeps drags and nudges from
    // merging. The push's redo applies the already edited template again, which refreshes the
    // panel and commands.
    connect(PageView1, &TDesignPageView::EditFinished, this, Guard(this, [this](const QString &label) {
                if (m_tpl != m_before)
                    m_undo->push(new TTemplateCommand(this, label, m_before, m_beforeSel, m_tpl, Selection(), -1));
            }));
    connect(PageView1, &TDesignPageView::DeleteRequested, this, Guard(this, [this] { DeleteSelection(); }));
    connect(PageView1, &TDesignPageView::FieldDropped, this,
            Guard(this, [this](int band, QPointF mm, const QString &text) { InsertField(band, mm, text); }));
    // Keeps the title's modified mark in step when undo or redo returns to or leaves the saved
    // state.
    connect(m_undo, &QUndoStack::cleanChanged, this, [this] { UpdateCommands(); });

    ReportWindow::FitScreen(this, 1240, 95, QSize(1200, 760));
    LoadPanel();
    UpdateCommands();
}

TDesignerFrm::~TDesignerFrm() = default;

void TDesignerFrm::BuildToolBar()
{
    using namespace ReportWindow;
    ToolBar1 = MakeToolBar(this);
    actOpen1 = Command(this, "actOpen1", S("打开"), {"开", Blue}, QKeySequence::Open, [this] { OpenReport(); });
    actSave1 = Command(this, "actSave1", S("保存"), {"存", Blue}, QKeySequence::Save, [this] { SaveReport(); });
    actSaveAs1 = Command(this, "actSaveAs1", S("另存为"), {"另", Grey}, {}, [this] { SaveReportAs(); });
    actUndo1 = Command(this, "actUndo1", S("撤销"), {"↶", Orange}, QKeySequence::Undo, [this] { m_undo->undo(); });
    actRedo1 = Command(this, "actRedo1", S("重做"), {"↷", Orange}, QKeySequence::Redo, [this] { m_undo->redo(); });
    actAddText1 = Command(this, "actAddText1", S("文本"), {"文", Green}, {}, [this] { AddObject(TRptObjectKind::Text); });
    actAddLine1 = Command(this, "actAddLine1", S("线"), {"—", Green}, {}, [this] { AddObject(TRptObjectKind::Line); });
    actAddRect1 = Command(this, "actAddRect1", S("矩形"), {"□", Green}, {}, [this] { AddObject(TRptObjectKind::Rect); });
    actAddPicture1 = Command(this, "actAddPicture1", S("图片"), {"图", Green}, {},
                             [this] { AddObject(TRptObjectKind::Picture); });
    actAddBarcode1 = Command(this, "actAddBarcode1", S("条码"), {"码", Green}, {},
                             [this] { AddObject(TRptObjectKind::Barcode); });
    actDelete1 = Command(this, "actDelete1", S("删除"), {"删", Red}, {}, [this] { DeleteSelection(); });
    actDeleteBand1 = Command(this, "actDeleteBand1", S("删除带区"), {"删", Red}, {}, [this] { DeleteBand(); });
    actClose1 = Command(this, "actClose1", S("关闭"), {"退", Red}, {}, [this] { reject(); });

    ToolBar1->addActions({actOpen1, actSave1, actSaveAs1});
    ToolBar1->addSeparator();
    ToolBar1->addActions({actUndo1, actRedo1});
    ToolBar1->addSeparator();
    ToolBar1->addActions({actAddText1, actAddLine1, actAddRect1, actAddPicture1, actAddBarcode1, actDelete1});
    ToolBar1->addSeparator();
    QMenu *menu = DropDown(ToolBar1, "tbAddBand1", S("添加带区"), {"带", Blue}, &tbAddBand1);
    // The menu offers the band kinds in this order; AddBand places each new band itself, whatever
    // the menu order.
    for (TRptBandKind kind : {TRptBandKind::ReportTitle, TRptBandKind::PageHeader, TRptBandKind::ColumnHeader,
                              TRptBandKind::GroupHeader, TRptBandKind::MasterData, TRptBandKind::GroupFooter,
                              TRptBandKind::PageFooter, TRptBandKind::Summary}) {
        QAction *a = menu->addAction(BandKindTitle(kind));
        a->setObjectName(QStringLiteral("actBand") + BandKindName(kind));
        // The kind is captured by value, so each menu action adds its own kind.
        connect(a, &QAction::triggered, this, Guard(this, [this, kind] { AddBand(kind); }));
    }
    ToolBar1->addAction(actDeleteBand1);
    ToolBar1->addSeparator();
    ToolBar1->addAction(actClose1);
}

QWidget *TDesignerFrm::BuildDataTree()
{
    DataTree1 = new TDataTree;
    DataTree1->setObjectName(QStringLiteral("DataTree1"));
    DataTree1->setHeaderLabel(S("数据"));
    DataTree1->setDragEnabled(true);
    DataTree1->setDragDropMode(QAbstractItemView::DragOnly);
    DataTree1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each leaf keeps its expression in UserRole, which the drag MIME text and the double-click
    // handler read.
    auto leaf = [](QTreeWidgetItem *parent, const QString &text, const QString &expr) {
        auto *i = new QTreeWidgetItem(parent, {text});
        i->setData(0, Qt::UserRole, expr);
        i->setToolTip(0, expr);
        return i;
    };
    // Group items for data sets, variables and system values cannot be dragged; only their leaves
    // carry expressions.
    for (const auto &[name, fields] : m_source.dataSets) {
        auto *top = new QTreeWidgetItem(DataTree1, {name});
        top->setFlags(top->flags() & ~Qt::ItemIsDragEnabled);
        // A field shows as name alone when its label is empty or equals the name, else as "Id
        // (Number)" for field Id labelled Number, with expression [d0.Id] for data set d0.
        for (const TDesignerSource::Field &f : fields)
            leaf(top, f.label.isEmpty() || f.label == f.name ? f.name : f.name + QStringLiteral(" (") + f.label + u')',
                 QStringLiteral("[%1.%2]").arg(name, f.name));
    }
    auto *vars = new QTreeWidgetItem(DataTree1, {S("u (变量)")});
    vars->setFlags(vars->flags() & ~Qt::ItemIsDragEnabled);
    for (const QString &v : m_source.variables)
        leaf(vars, v, QStringLiteral("[%1]").arg(v));
    auto *sys = new QTreeWidgetItem(DataTree1, {S("系统")});
    sys->setFlags(sys->flags() & ~Qt::ItemIsDragEnabled);
    // System entries show the expression followed by its label, but drag or insert only the
    // expression.
    for (const auto &[expr, label] : QList<QPair<const char *, const char *>>{
             {"[Page]", "页码"}, {"[TotalPages]", "总页数"}, {"[Date]", "打印日期"}, {"[Line]", "行号"}})
        leaf(sys, QLatin1String(expr) + QStringLiteral("  ") + S(label), QLatin1String(expr));
    DataTree1->expandAll();
    // A double-click puts the field into the selected text, or a new text on the band.
    connect(DataTree1, &QTreeWidget::itemDoubleClicked, this, Guard(this, [this](QTreeWidgetItem *item, int) {
                // Group items have no expression, so double-clicking them does nothing.
                const QString expr = item->data(0, Qt::UserRole).toString();
                if (expr.isEmpty())
                    return;
                // A selected text object gets the expression appended to its text; otherwise a new
                // text goes to the top-left of the target band, and nothing happens when the page
                // has no band.
                if (TRptObject *o = PageView1->SelectedObject(); o && o->kind == TRptObjectKind::Text)
                    EditObject(S("插入字段"), [&](TRptObject &t) { t.text += expr; });
                else if (TargetBand() >= 0)
                    InsertField(TargetBand(), QPointF(0, 0), expr);
            }));
    return DataTree1;
}

QWidget *TDesignerFrm::BuildPropPanel()
{
    PropPanel1 = new QStackedWidget;
    PropPanel1->setObjectName(QStringLiteral("PropPanel1"));
    PropPanel1->setMinimumWidth(250);
    // Without keyboard tracking, valueChanged fires when typing ends rather than for each
    // keystroke, so a typed value makes one undo step.
    auto spin = [](const char *name, double min, double max, double step, int decimals = 1) {
        auto *s = new QDoubleSpinBox;
        s->setObjectName(QLatin1String(name));
        s->setRange(min, max);
        s->setSingleStep(step);
        s->setDecimals(decimals);
        s->setKeyboardTracking(false);
        return s;
    };
    // Each property page is a title over a form layout, with a stretch below so the rows stay at
    // the top.
    auto titled = [](QWidget *page, const QString &title) {
        auto *box = new QVBoxLayout(page);
        box->setContentsMargins(6, 6, 6, 6);
        auto *label = new QLabel(QStringLiteral("<b>%1</b>").arg(title), page);
        box->addWidget(label);
        auto *form = new QFormLayout;
        form->setLabelAlignment(Qt::AlignRight);
        box->addLayout(form);
        box->addStretch(1);
        return form;
    };

    // Page.
    auto *pagePage = new QWidget;
    QFormLayout *pf = titled(pagePage, S("页面"));
    cbPaper1 = new QComboBox;
    cbPaper1->setObjectName(QStringLiteral("cbPaper1"));
    for (const auto &[name, id] : Papers)
        cbPaper1->addItem(name, int(id));
    cbOrientation1 = new QComboBox;
    cbOrientation1->setObjectName(QStringLiteral("cbOrientation1"));
    cbOrientation1->addItems({S("纵向"), S("横向")});
    pf->addRow(S("纸张"), cbPaper1);
    pf->addRow(S("方向"), cbOrientation1);
    const char *marginNames[] = {"edtMarginLeft1", "edtMarginTop1", "edtMarginRight1", "edtMarginBottom1"};
    const char *marginLabels[] = {"左边距(mm)", "上边距(mm)", "右边距(mm)", "下边距(mm)"};
    // The index i picks which side of the margins the spin box changes: left, top, right, bottom.
    for (int i = 0; i < 4; ++i) {
        edtMargins1[i] = spin(marginNames[i], 0, 100, 1);
        pf->addRow(S(marginLabels[i]), edtMargins1[i]);
        // valueChanged also fires when LoadPanel sets the value; Edit ignores calls during
        // loading, so showing a page makes no step.
        connect(edtMargins1[i], &QDoubleSpinBox::valueChanged, this, Guard(this, [this, i](double v) {
                    EditPage(S("页边距"), [&](TRptPage &p) {
                        QMarginsF m = p.margins;
                        if (i == 0) m.setLeft(v);
                        else if (i == 1) m.setTop(v);
                        else if (i == 2) m.setRight(v);
                        else m.setBottom(v);
                        p.margins = m;
                    });
                }));
    }
    // activated fires only on user choices, so LoadPanel setting the index never edits the page.
    connect(cbPaper1, &QComboBox::activated, this, Guard(this, [this](int index) {
                const auto id = QPageSize::PageSizeId(cbPaper1->itemData(index).toInt());
                EditPage(S("纸张"), [&](TRptPage &p) { p.SetPaper(id); });
            }));
    connect(cbOrientation1, &QComboBox::activated, this, Guard(this, [this](int index) {
                EditPage(S("方向"), [&](TRptPage &p) {
                    p.orientation = index == 0 ? QPageLayout::Portrait : QPageLayout::Landscape;
                });
            }));
    PropPanel1->addWidget(pagePage);

    // Band.
    auto *bandPage = new QWidget;
    QFormLayout *bf = titled(bandPage, S("带区"));
    // A band's height stays between 1 and 500 mm when set from here.
    edtBandHeight1 = spin("edtBandHeight1", 1, 500, 1);
    cbDataSet1 = new QComboBox;
    cbDataSet1->setObjectName(QStringLiteral("cbDataSet1"));
    for (const auto &ds : m_source.dataSets)
        cbDataSet1->addItem(ds.first);
    // d0 is always offered, because new master data bands are bound to d0.
    if (cbDataSet1->findText(QStringLiteral("d0")) < 0)
        cbDataSet1->addItem(QStringLiteral("d0"));
    // Editable, so a band can name a data set this report does not list.
    cbDataSet1->setEditable(true);
    edtCondition1 = new QLineEdit;
    edtCondition1->setObjectName(QStringLiteral("edtCondition1"));
    edtCondition1->setPlaceholderText(QStringLiteral("[d0.TuanduiHao]"));
    chkNewPage1 = new QCheckBox(S("另起一页"));
    chkNewPage1->setObjectName(QStringLiteral("chkNewPage1"));
    bf->addRow(S("高度(mm)"), edtBandHeight1);
    bf->addRow(S("数据集"), cbDataSet1);
    bf->addRow(S("分组条件"), edtCondition1);
    bf->addRow(QString(), chkNewPage1);
    connect(edtBandHeight1, &QDoubleSpinBox::valueChanged, this,
            Guard(this, [this](double v) { EditBand(S("带区高度"), [&](TRptBand &b) { b.height = v; }); }));
    connect(cbDataSet1, &QComboBox::currentTextChanged, this,
            Guard(this, [this](const QString &v) { EditBand(S("数据集"), [&](TRptBand &b) { b.dataSet = v; }); }));
    // textEdited fires only for the user's typing, and MergeCondition merges the typing into one
    // step.
    connect(edtCondition1, &QLineEdit::textEdited, this, Guard(this, [this](const QString &v) {
                EditBand(S("分组条件"), [&](TRptBand &b) { b.condition = v; }, MergeCondition);
            }));
    connect(chkNewPage1, &QCheckBox::toggled, this,
            Guard(this, [this](bool v) { EditBand(S("另起一页"), [&](TRptBand &b) { b.startNewPage = v; }); }));
    PropPanel1->addWidget(bandPage);

    // Object.
    auto *objPage = new QWidget;
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(objPage);
    QFormLayout *of = titled(objPage, S("对象"));
    memText1 = new QPlainTextEdit;
    memText1->setObjectName(QStringLiteral("memText1"));
    memText1->setFixedHeight(70);
    of->addRow(S("文本"), memText1);
    // Each character typed edits the object; MergeText merges the run into one step while the same
    // object stays selected.
    connect(memText1, &QPlainTextEdit::textChanged, this, Guard(this, [this] {
                if (m_loading)
                    return;
                const QString v = memText1->toPlainText();
                EditObject(S("文本"), [&](TRptObject &o) { o.text = v; }, MergeText);
            }));
    const char *geoNames[] = {"edtLeft1", "edtTop1", "edtWidth1", "edtHeight1"};
    const char *geoLabels[] = {"左(mm)", "上(mm)", "宽(mm)", "高(mm)"};
    for (int i = 0; i < 4; ++i) {
        // Left and top may be negative down to -1000 mm; width and height stay between 0 and 1000.
        // moveLeft and moveTop keep the size, setWidth and setHeight keep the position.
        edtGeometry1[i] = spin(geoNames[i], i < 2 ? -1000 : 0, 1000, 1);
        of->addRow(S(geoLabels[i]), edtGeometry1[i]);
        connect(edtGeometry1[i], &QDoubleSpinBox::valueChanged, this, Guard(this, [this, i](double v) {
                    EditObject(S("位置和大小"), [&](TRptObject &o) {
                        QRectF r = o.rect;
                        if (i == 0) r.moveLeft(v);
                        else if (i == 1) r.moveTop(v);
                        else if (i == 2) r.setWidth(v);
                        else r.setHeight(v);
                        o.rect = r;
                    });
                }));
    }
    cbFont1 = new QFontComboBox;
    cbFont1->setObjectName(QStringLiteral("cbFont1"));
    edtFontSize1 = spin("edtFontSize1", 4, 96, 1, 1);
    of->addRow(S("字体"), cbFont1);
    of->addRow(S("字号"), edtFontSize1);
    // Only the family is stored; the size and styles come from their own controls.
    connect(cbFont1, &QFontComboBox::currentFontChanged, this, Guard(this, [this](const QFont &f) {
                if (!m_loading)
                    EditObject(S("字体"), [&](TRptObject &o) { o.font.family = f.family(); });
            }));
    connect(edtFontSize1, &QDoubleSpinBox::valueChanged, this,
            Guard(this, [this](double v) { EditObject(S("字号"), [&](TRptObject &o) { o.font.size = v; }); }));
    auto *styles = new QHBoxLayout;
    chkBold1 = new QCheckBox(S("粗体"));
    chkBold1->setObjectName(QStringLiteral("chkBold1"));
    chkItalic1 = new QCheckBox(S("斜体"));
    chkItalic1->setObjectName(QStringLiteral("chkItalic1"));
    chkUnderline1 = new QCheckBox(S("下划线"));
    chkUnderline1->setObjectName(QStringLiteral("chkUnderline1"));
    for (QCheckBox *c : {chkBold1, chkItalic1, chkUnderline1})
        styles->addWidget(c);
    of->addRow(QString(), styles);
    connect(chkBold1, &QCheckBox::toggled, this,
            Guard(this, [this](bool v) { EditObject(S("粗体"), [&](TRptObject &o) { o.font.bold = v; }); }));
    connect(chkItalic1, &QCheckBox::toggled, this,
            Guard(this, [this](bool v) { EditObject(S("斜体"), [&](TRptObject &o) { o.font.italic = v; }); }));
    connect(chkUnderline1, &QCheckBox::toggled, this,
            Guard(this, [this](bool v) { EditObject(S("下划线"), [&](TRptObject &o) { o.font.underline = v; }); }));
    btnFontColor1 = new QToolButton;
    btnFontColor1->setObjectName(QStringLiteral("btnFontColor1"));
    btnFontColor1->setText(S("选择..."));
    btnFontColor1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    of->addRow(S("文字颜色"), btnFontColor1);
    // The dialog starts from the object's text colour, or black with no object; cancelling leaves
    // the object unchanged.
    connect(btnFontColor1, &QToolButton::clicked, this, Guard(this, [this] {
                const TRptObject *o = PageView1->SelectedObject();
                const QColor c = AskColour(o ? o->font.color : QColor(Qt::black));
                if (c.isValid())
                    EditObject(S("文字颜色"), [&](TRptObject &t) { t.font.color = c; });
            }));
    cbHAlign1 = new QComboBox;
    cbHAlign1->setObjectName(QStringLiteral("cbHAlign1"));
    cbHAlign1->addItems({S("左对齐"), S("居中"), S("右对齐"), S("两端对齐")});
    cbVAlign1 = new QComboBox;
    cbVAlign1->setObjectName(QStringLiteral("cbVAlign1"));
    cbVAlign1->addItems({S("顶端"), S("居中"), S("底端")});
    of->addRow(S("水平对齐"), cbHAlign1);
    of->addRow(S("垂直对齐"), cbVAlign1);
    connect(cbHAlign1, &QComboBox::activated, this, Guard(this, [this](int i) {
                EditObject(S("水平对齐"), [&](TRptObject &o) { o.hAlign = TRptHAlign(i); });
            }));
    connect(cbVAlign1, &QComboBox::activated, this, Guard(this, [this](int i) {
                EditObject(S("垂直对齐"), [&](TRptObject &o) { o.vAlign = TRptVAlign(i); });
            }));
    auto *frames = new QHBoxLayout;
    const char *frameNames[] = {"chkFrameLeft1", "chkFrameTop1", "chkFrameRight1", "chkFrameBottom1"};
    const char *frameLabels[] = {"左", "上", "右", "下"};
    // The four check boxes map in order to the left, top, right and bottom frame bits; toggling
    // one sets or clears only its own bit in o.frames.
    const int frameBits[] = {FrameLeft, FrameTop, FrameRight, FrameBottom};
    for (int i = 0; i < 4; ++i) {
        chkFrame1[i] = new QCheckBox(S(frameLabels[i]));
        chkFrame1[i]->setObjectName(QLatin1String(frameNames[i]));
        frames->addWidget(chkFrame1[i]);
        const int bit = frameBits[i];
        connect(chkFrame1[i], &QCheckBox::toggled, this, Guard(this, [this, bit](bool v) {
                    EditObject(S("边框"), [&](TRptObject &o) { o.frames = v ? (o.frames | bit) : (o.frames & ~bit); });
                }));
    }
    of->addRow(S("边框线"), frames);
    // Frame width runs from 0.1 to 10 in steps of 0.25, shown with two decimals.
    edtFrameWidth1 = spin("edtFrameWidth1", 0.1, 10, 0.25, 2);
    of->addRow(S("线宽(磅)"), edtFrameWidth1);
    connect(edtFrameWidth1, &QDoubleSpinBox::valueChanged, this,
            Guard(this, [this](double v) { EditObject(S("线宽"), [&](TRptObject &o) { o.frameWidth = v; }); }));
    auto *fill = new QHBoxLayout;
    btnFill1 = new QToolButton;
    btnFill1->setObjectName(QStringLiteral("btnFill1"));
    btnFill1->setText(S("选择..."));
    btnFill1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    chkNoFill1 = new QCheckBox(S("无填充"));
    chkNoFill1->setObjectName(QStringLiteral("chkNoFill1"));
    fill->addWidget(btnFill1);
    fill->addWidget(chkNoFill1);
    of->addRow(S("填充"), fill);
    connect(btnFill1, &QToolButton::clicked, this, Guard(this, [this] {
                const TRptObject *o = PageView1->SelectedObject();
                const QColor c = AskColour(o && o->fill.isValid() ? o->fill : QColor(Qt::white));
                if (c.isValid())
                    EditObject(S("填充"), [&](TRptObject &t) { t.fill = c; });
            }));
    // Ticking clears the fill to an invalid colour; unticking restores nothing, as a colour comes
    // back only through the fill button.
    connect(chkNoFill1, &QCheckBox::toggled, this, Guard(this, [this](bool v) {
                if (v)
                    EditObject(S("填充"), [&](TRptObject &t) { t.fill = QColor(); });
            }));
    cbFormat1 = new QComboBox;
    cbFormat1->setObjectName(QStringLiteral("cbFormat1"));
    cbFormat1->setEditable(true);
    cbFormat1->addItems(Formats);
    of->addRow(S("显示格式"), cbFormat1);
    // currentTextChanged fires while typing in the editable box; MergeFormat merges those into one
    // step.
    connect(cbFormat1, &QComboBox::currentTextChanged, this, Guard(this, [this](const QString &v) {
                EditObject(S("显示格式"), [&](TRptObject &o) { o.format = v; }, MergeFormat);
            }));
    chkWordWrap1 = new QCheckBox(S("自动换行"));
    chkWordWrap1->setObjectName(QStringLiteral("chkWordWrap1"));
    chkStretch1 = new QCheckBox(S("随内容伸展"));
    chkStretch1->setObjectName(QStringLiteral("chkStretch1"));
    auto *textOpts = new QHBoxLayout;
    textOpts->addWidget(chkWordWrap1);
    textOpts->addWidget(chkStretch1);
    of->addRow(QString(), textOpts);
    connect(chkWordWrap1, &QCheckBox::toggled, this,
            Guard(this, [this](bool v) { EditObject(S("自动换行"), [&](TRptObject &o) { o.wordWrap = v; }); }));
    connect(chkStretch1, &QCheckBox::toggled, this,
            Guard(this, [this](bool v) { EditObject(S("随内容伸展"), [&](TRptObject &o) { o.stretch = v; }); }));
    cbBarcode1 = new QComboBox;
    cbBarcode1->setObjectName(QStringLiteral("cbBarcode1"));
    cbBarcode1->addItems({QStringLiteral("Code 128"), QStringLiteral("EAN-13"), QStringLiteral("QR")});
    of->addRow(S("条码类型"), cbBarcode1);
    // The list order Code 128, EAN-13, QR must match the order of TRptBarcodeType, since the index
    // is cast straight to it.
    connect(cbBarcode1, &QComboBox::activated, this, Guard(this, [this](int i) {
                EditObject(S("条码类型"), [&](TRptObject &o) { o.barcode = TRptBarcodeType(i); });
            }));
    btnPicture1 = new QToolButton;
    btnPicture1->setObjectName(QStringLiteral("btnPicture1"));
    btnPicture1->setText(S("载入图片..."));
    of->addRow(S("图片"), btnPicture1);
    connect(btnPicture1, &QToolButton::clicked, this, Guard(this, [this] { LoadPicture(); }));
    // The object page is long, so it sits in a scroll area; panel index 2 is that scroll area.
    PropPanel1->addWidget(scroll);
    return PropPanel1;
}

TDesignSelection TDesignerFrm::Selection() const { return PageView1->Selection(); }

void TDesignerFrm::Select(TDesignSelection sel) { PageView1->SetSelection(sel); }

// A freshly opened report counts as modified until saved, even with an empty, clean undo stack.
bool TDesignerFrm::IsModified() const { return m_opened || !m_undo->isClean(); }

// Replaces the live template with a snapshot from undo or redo and brings the view, panel and
// commands back in line with it.
void TDesignerFrm::Apply(const TReportTemplate &tpl, TDesignSelection sel)
{
    m_tpl = tpl;
    if (m_tpl.IsEmpty())
        m_tpl = TReportTemplate::NewBlank();
    // Undoing can restore a template with fewer pages, so the page index is clamped into its
    // range.
    m_pageIndex = std::clamp(m_pageIndex, 0, int(m_tpl.pages.size()) - 1);
    PageView1->SetTemplate(&m_tpl, m_pageIndex);
    PageView1->SetSelection(sel);
    PageView1->update();
    LoadPanel();
    UpdateCommands();
}

// Works on a copy: the change runs on it, and only a real difference becomes a step, so setting a
// widget to the value it already holds adds nothing. The selection is the same before and after.
void TDesignerFrm::Edit(const QString &label, const std::function<void(TReportTemplate &)> &change, int mergeKey)
{
    // LoadPanel sets widget values whose signals lead here; this stops those from turning into
    // edits.
    if (m_loading)
        return;
    TReportTemplate after = m_tpl;
    change(after);
    if (after == m_tpl)
        return;
    const TDesignSelection sel = Selection();
    // The push runs redo, and Apply puts the copy in place as the live template.
    m_undo->push(new TTemplateCommand(this, label, m_tpl, sel, std::move(after), sel, mergeKey));
}

// Does nothing unless an object is selected; the page view's selection decides which object is
// changed.
void TDesignerFrm::EditObject(const QString &label, const std::function<void(TRptObject &)> &change, int mergeKey)
{
    const TDesignSelection sel = Selection();
    if (sel.band < 0 || sel.object < 0)
        return;
    // The selection is captured by reference but used only while Edit runs, before this method
    // returns.
    Edit(label, [&](TReportTemplate &t) { change(t.pages[m_pageIndex].bands[sel.band].objects[sel.object]); }, mergeKey);
}

void TDesignerFrm::EditBand(const QString &label, const std::function<void(TRptBand &)> &change, int mergeKey)
{
    const TDesignSelection sel = Selection();
    if (sel.band < 0)
        return;
    Edit(label, [&](TReportTemplate &t) { change(t.pages[m_pageIndex].bands[sel.band]); }, mergeKey);
}

void TDesignerFrm::EditPage(const QString &label, const std::function<void(TRptPage &)> &change)
{
    Edit(label, [&](TReportTemplate &t) { change(t.pages[m_pageIndex]); });
}

// The band that new objects and fields go to: the selected band, else the first master data band,
// else the first band, else -1 for a page without bands. For page header then master data with
// nothing selected, the answer is 1.
int TDesignerFrm::TargetBand() const
{
    const TRptPage &page = m_tpl.pages[m_pageIndex];
    if (Selection().band >= 0)
        return Selection().band;
    for (int i = 0; i < page.bands.size(); ++i)
        if (page.bands[i].kind == TRptBandKind::MasterData)
            return i;
    return page.bands.isEmpty() ? -1 : 0;
}

// New objects start at the band's top-left corner with a default size in millimetres per kind.
void TDesignerFrm::AddObject(TRptObjectKind kind)
{
    const int band = TargetBand();
    if (band < 0) {
        ShowInfo(S("请先添加一个带区."));
        return;
    }
    TRptObject o;
    o.kind = kind;
    const double bandHeight = m_tpl.pages[m_pageIndex].bands[band].height;
    switch (kind) {
    case TRptObjectKind::Text: o.text = S("文本"); o.rect = QRectF(0, 0, 30, 6); break;
    case TRptObjectKind::Line: o.rect = QRectF(0, 0, 50, 0); break;
    case TRptObjectKind::Rect: o.rect = QRectF(0, 0, 30, 10); o.frames = FrameAll; break;
    case TRptObjectKind::Picture: o.rect = QRectF(0, 0, 20, 20); break;
    case TRptObjectKind::Barcode: o.text = QStringLiteral("123456789012"); o.rect = QRectF(0, 0, 40, 12); break;
    }
    // The height is cut to the band's height but never below 1 mm: a 10 mm rectangle on a 7 mm
    // band becomes 7 mm high, and on a 0.5 mm band 1 mm high.
    o.rect.setHeight(std::min(o.rect.height(), std::max(1.0, bandHeight)));
    const int index = int(m_tpl.pages[m_pageIndex].bands[band].objects.size());
    const TDesignSelection before = Selection();
    TReportTemplate after = m_tpl;
    TRptBand &b = after.pages[m_pageIndex].bands[band];
    // The name is the kind name with one more than the band's object count, so the third object on
    // a band gets the suffix 3.
    o.name = ObjectKindName(kind) + QString::number(index + 1);
    b.objects.append(o);
    // The new object is the selection after the step, and undoing restores the earlier selection.
    m_undo->push(new TTemplateCommand(this, S("添加对象"), m_tpl, before, std::move(after), {band, index}, -1));
    // Focus moves to the page view, so arrow keys move the new object right away.
    PageView1->setFocus();
}

// Places a text with the given expression at the drop point in millimetres, clamped so it stays
// inside the page body and the band.
void TDesignerFrm::InsertField(int band, QPointF mm, const QString &text)
{
    const TRptPage &page = m_tpl.pages[m_pageIndex];
    if (band < 0 || band >= page.bands.size())
        return;
    TRptObject o;
    o.text = text;
    const double height = std::min(6.0, std::max(1.0, page.bands[band].height));
    // The width is at most 40 mm and at least 5, and the left edge is pulled back to fit. With a
    // 180 mm body, a drop at x 170 gives width 10 at 170; at x 178 it gives width 5 at 175.
    const double width = std::min(40.0, std::max(5.0, page.BodyWidth() - mm.x()));
    // The height is at most 6 mm and no more than the band's height, and the top is pulled up so
    // the object ends inside the band.
    o.rect = QRectF(std::min(mm.x(), std::max(0.0, page.BodyWidth() - width)),
                    std::min(mm.y(), std::max(0.0, page.bands[band].height - height)), width, height);
    const int index = int(page.bands[band].objects.size());
    o.name = ObjectKindName(o.kind) + QString::number(index + 1);
    TReportTemplate after = m_tpl;
    after.pages[m_pageIndex].bands[band].objects.append(o);
    m_undo->push(new TTemplateCommand(this, S("插入字段"), m_tpl, Selection(), std::move(after), {band, index}, -1));
}

// Needs a selected object; after deleting it the band stays selected, and undoing restores the
// object and its selection.
void TDesignerFrm::DeleteSelection()
{
    const TDesignSelection sel = Selection();
    if (sel.band < 0 || sel.object < 0)
        return;
    TReportTemplate after = m_tpl;
    after.pages[m_pageIndex].bands[sel.band].objects.removeAt(sel.object);
    m_undo->push(new TTemplateCommand(this, S("删除对象"), m_tpl, sel, std::move(after), {sel.band, -1}, -1));
}

// Inserts a band of the given kind after the last band whose kind value is not greater. With bands
// whose kinds compare as 1, 4 and 6, a new kind 4 goes to index 2, after the existing 4.
void TDesignerFrm::AddBand(TRptBandKind kind)
{
    TReportTemplate after = m_tpl;
    QList<TRptBand> &bands = after.pages[m_pageIndex].bands;
    // After the last band of the same or an earlier kind keeps the bands in print order.
    int at = 0;
    for (int i = 0; i < bands.size(); ++i)
        if (int(bands[i].kind) <= int(kind))
            at = i + 1;
    TRptBand band;
    band.kind = kind;
    // Master data bands start 7 mm high and bound to d0; the others start 10 mm high with no data
    // set.
    band.height = kind == TRptBandKind::MasterData ? 7 : 10;
    if (kind == TRptBandKind::MasterData)
        band.dataSet = QStringLiteral("d0");
    // The suffix counts the bands before the insert, so a page with two bands names the new one
    // with 3.
    band.name = BandKindName(kind) + QString::number(bands.size() + 1);
    bands.insert(at, band);
    // The new band is selected after the step.
    m_undo->push(new TTemplateCommand(this, S("添加带区"), m_tpl, Selection(), std::move(after), {at, -1}, -1));
}

void TDesignerFrm::DeleteBand()
{
    const TDesignSelection sel = Selection();
    if (sel.band < 0)
        return;
    TReportTemplate after = m_tpl;
    after.pages[m_pageIndex].bands.removeAt(sel.band);
    // After deleting a band the page itself is selected.
    m_undo->push(new TTemplateCommand(this, S("删除带区"), m_tpl, sel, std::move(after), {}, -1));
}

// Does nothing when no load callback is set or it reports false.
void TDesignerFrm::OpenReport()
{
    if (!m_source.loadReport || !m_source.loadReport(this))
        return;
    // The opened template replaces the edited one; the row is written only on save.
    m_undo->clear();
    // The undo history is dropped, so the open cannot be undone; Apply shows the loaded template
    // from the first page with the page selected.
    Apply(m_tpl, {});
    // The stack is clean after clear, so this flag is what marks the opened report as unsaved.
    m_opened = true;
    UpdateCommands();
}

// The saved state is set whatever the callback did, so the title loses its mark and closing no
// longer asks.
void TDesignerFrm::SaveReport()
{
    if (m_source.saveReport)
        m_source.saveReport(this, false);
    m_opened = false;
    // Undoing or redoing away from this point marks the report modified again.
    m_undo->setClean();
    UpdateCommands();
}

// Leaves the modified state and the undo stack as they are.
void TDesignerFrm::SaveReportAs()
{
    if (m_source.saveReport)
        m_source.saveReport(this, true);
}

// Runs for the close command and for closing the dialog; with changes, Yes saves and closes, No
// closes without saving, and Cancel keeps the designer open.
void TDesignerFrm::reject()
{
    Guarded(this, [this] {
        if (IsModified()) {
            const Modal::Button answer =
                Modal::Message(this, Modal::Icon::Question, Modal::AppTitle(), S("报表已修改,是否保存?"),
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
            if (answer == QMessageBox::Cancel)
                return;
            if (answer == QMessageBox::Yes)
                SaveReport();
        }
        TaFrm::reject();
    });
}

// Returns an invalid colour when the dialog is cancelled; callers check isValid before editing.
QColor TDesignerFrm::AskColour(const QColor &initial)
{
    QColorDialog dialog(initial, this);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    if (Modal::Exec(&dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedColor();
}

// Stores the file's bytes as they are, after checking that Qt can decode them as an image;
// failures throw with the file name.
void TDesignerFrm::LoadPicture()
{
    const QString file = Modal::OpenFileName(this, S("载入图片"), QString(), S("图片 (*.png *.jpg *.jpeg);;所有文件 (*)"));
    if (file.isEmpty())
        return;
    QFile f(file);
    // An unreadable file stops here before any change, so the object keeps its old picture.
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(S("无法打开文件 \"%1\": %2").arg(file, f.errorString()));
    const QByteArray bytes = f.readAll();
    // The bytes must decode as an image, or nothing is stored.
    if (QImage::fromData(bytes).isNull())
        throw Exception(S("\"%1\" 不是可用的 PNG 或 JPEG 图片.").arg(file));
    EditObject(S("图片"), [&](TRptObject &o) { o.picture = bytes; });
}

// Called after each step, selection change and clean-state change, so the buttons and title always
// match the undo stack and selection.
void TDesignerFrm::UpdateCommands()
{
    const TDesignSelection sel = Selection();
    actUndo1->setEnabled(m_undo->canUndo());
    actRedo1->setEnabled(m_undo->canRedo());
    actUndo1->setToolTip(S("撤销 ") + m_undo->undoText());
    actRedo1->setToolTip(S("重做 ") + m_undo->redoText());
    // Delete needs a selected object; deleting a band needs only a selected band, which an object
    // selection also has.
    actDelete1->setEnabled(sel.object >= 0);
    actDeleteBand1->setEnabled(sel.band >= 0);
    setWindowTitle(S("报表设计") + (IsModified() ? QStringLiteral(" *") : QString()));
}

// Shows the page, band or object page of the panel for the current selection and fills its widgets
// from the live template. Edits are ignored throughout, so the widgets' change signals make no
// steps.
void TDesignerFrm::LoadPanel()
{
    m_loading = true;
    const TDesignSelection sel = Selection();
    const TRptPage &page = m_tpl.pages[m_pageIndex];
    if (sel.band < 0) {
        PropPanel1->setCurrentIndex(0);
        // A paper not in the list gives -1 and leaves the combo box blank.
        const int paper = cbPaper1->findData(int(page.paper));
        cbPaper1->setCurrentIndex(paper);
        cbOrientation1->setCurrentIndex(page.orientation == QPageLayout::Portrait ? 0 : 1);
        const double m[4] = {page.margins.left(), page.margins.top(), page.margins.right(), page.margins.bottom()};
        for (int i = 0; i < 4; ++i)
            edtMargins1[i]->setValue(m[i]);
    } else if (sel.object < 0) {
        PropPanel1->setCurrentIndex(1);
        const TRptBand &band = page.bands[sel.band];
        edtBandHeight1->setValue(band.height);
        cbDataSet1->setCurrentText(band.dataSet);
        cbDataSet1->setEnabled(band.kind == TRptBandKind::MasterData);
        // Text is set only when it differs; otherwise each typed character, reloaded after its
        // step, would reset the box and move the cursor to the start.
        if (edtCondition1->text() != band.condition)
            edtCondition1->setText(band.condition);
        edtCondition1->setEnabled(band.kind == TRptBandKind::GroupHeader);
        chkNewPage1->setChecked(band.startNewPage);
    } else {
        PropPanel1->setCurrentIndex(2);
        const TRptObject &o = page.bands[sel.band].objects[sel.object];
        const bool text = o.kind == TRptObjectKind::Text, barcode = o.kind == TRptObjectKind::Barcode;
        // Same guard as for the condition: reloading after each typed step must not reset the text
        // box under the cursor.
        if (memText1->toPlainText() != o.text)
            memText1->setPlainText(o.text);
        // The text box is for text objects and barcode data; lines, rectangles and pictures have
        // none.
        memText1->setEnabled(text || barcode);
        const double g[4] = {o.rect.left(), o.rect.top(), o.rect.width(), o.rect.height()};
        for (int i = 0; i < 4; ++i)
            edtGeometry1[i]->setValue(g[i]);
        cbFont1->setCurrentFont(QFont(o.font.family));
        edtFontSize1->setValue(o.font.size);
        chkBold1->setChecked(o.font.bold);
        chkItalic1->setChecked(o.font.italic);
        chkUnderline1->setChecked(o.font.underline);
        btnFontColor1->setIcon(ColourIcon(o.font.color));
        cbHAlign1->setCurrentIndex(int(o.hAlign));
        cbVAlign1->setCurrentIndex(int(o.vAlign));
        const int bits[] = {FrameLeft, FrameTop, FrameRight, FrameBottom};
        for (int i = 0; i < 4; ++i)
            chkFrame1[i]->setChecked(o.frames & bits[i]);
        edtFrameWidth1->setValue(o.frameWidth);
        btnFill1->setIcon(ColourIcon(o.fill));
        chkNoFill1->setChecked(!o.fill.isValid());
        if (cbFormat1->currentText() != o.format)
            cbFormat1->setCurrentText(o.format);
        chkWordWrap1->setChecked(o.wordWrap);
        chkStretch1->setChecked(o.stretch);
        cbBarcode1->setCurrentIndex(int(o.barcode));
        // Font, alignment, format and wrapping controls apply only to text objects and are
        // disabled for the other kinds.
        for (QWidget *w : std::initializer_list<QWidget *>{cbFont1, edtFontSize1, chkBold1, chkItalic1, chkUnderline1,
                                                           btnFontColor1, cbHAlign1, cbVAlign1, cbFormat1,
                                                           chkWordWrap1, chkStretch1})
            w->setEnabled(text);
        cbBarcode1->setEnabled(barcode);
        btnPicture1->setEnabled(o.kind == TRptObjectKind::Picture);
    }
    // Cleared only at the end, after every widget has its new value.
    m_loading = false;
}

// Opens the designer on the report's own template, with the report's data sets, variables and load
// and save calls as its source.
void RunReportDesigner(TRep &rep)
{
    TDesignerSource source;
    for (const auto &[name, dataSet] : rep.DataSets()) {
        QList<TDesignerSource::Field> fields;
        // A data set without an object still appears, with no fields.
        if (dataSet)
            for (int i = 0; i < dataSet->FieldCount(); ++i)
                fields.append({dataSet->Field(i)->FieldName(), dataSet->Field(i)->DisplayLabel()});
        source.dataSets.append({name, fields});
    }
    source.variables = rep.VariableNames();
    // The callbacks hold the report by reference; the modal run ends before this function returns,
    // so they are never called after the report is gone.
    source.loadReport = [&rep](QWidget *parent) { return rep.DesignerLoadReport(parent); };
    source.saveReport = [&rep](QWidget *parent, bool saveAs) { return rep.DesignerSaveReport(parent, saveAs); };
    TDesignerFrm form(rep.Report().Template, std::move(source));
    Modal::Exec(&form);
}
