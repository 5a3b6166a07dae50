/*
 * Builds the database connection dialog: a warning header, a provider list whose index picks one
 * of three pages of a stacked widget (server, data file, lookup service), and OK and Cancel
 * buttons. The constructor lays out the widgets, wires their signals through Guard, makes the
 * dialog the event filter of every child and then calls FormCreate, which creates the settings
 * object and copies its values into the edits. ComboBox1Select keeps the page in step with the
 * list, and Button1Click copies the edits back into the same settings object and saves it.
 * GetConnectionString and Configer read that object, so they rely on FormCreate having run in the
 * constructor.
 */
#include "data/DBConfig.h"
#include "platform/Modal.h"
#include "platform/Provider.h"
#include "platform/SysUtils.h"
#include "ui/Guard.h"
#include "ui/a.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Creates a line edit owned by parent and sets its object name; masked switches to password echo
// so the typed text is hidden.
QLineEdit *Edit(const char *name, QWidget *parent, bool masked = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (masked) {
        e->setEchoMode(QLineEdit::Password);
    }
    return e;
}

// Creates a label owned by parent, so the dialog's widget tree frees it.
QLabel *Label(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}
} // namespace

TDBConfigFrm::TDBConfigFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DBConfigFrm"));
    setWindowTitle(QStringLiteral("数据库连接"));
    // The size is fixed, so the user cannot resize the dialog and the layouts below must fit 516
    // by 368.
    setFixedSize(516, 368);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    image->setAlignment(Qt::AlignTop);
    auto *notes = new QVBoxLayout;
    notes->addWidget(Label("Label10", QStringLiteral("注意，程序无法正常连接到指定的数据库。"), this));
    notes->addWidget(Label("Label11", QStringLiteral("1.单机版用户，请检查数据库文件是否存在或者已被破坏；"), this));
    notes->addWidget(Label("Label12", QStringLiteral("2.网络版用户，请检查网络是否畅通以及数据库服务器是否启动。"), this));
    notes->addWidget(Label("Label13", QStringLiteral("另外，请检查以下连接参数是否正确："), this));
    auto *top = new QHBoxLayout;
    top->addWidget(image);
    top->addLayout(notes, 1);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Not editable, so the current index is always one of the captions or -1.
    ComboBox1->setEditable(false);
    // The index is the database mode (cfg.ini providerIdx): 0 a database server, 1 a
    // data file on this computer, 2 a server named by the DIP lookup service.
    ComboBox1->addItems(ProviderCaptions());
    auto *providerRow = new QHBoxLayout;
    providerRow->addWidget(Label("Label5", QStringLiteral("提供者"), this));
    providerRow->addWidget(ComboBox1, 1);

    auto *group = new QGroupBox(QStringLiteral("参数"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    // The page index equals the provider index because the three pages are added in caption order
    // below; adding, removing or reordering a page must follow ProviderCaptions.
    Notebook1 = new QStackedWidget(group);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(Notebook1);

    // Page 0: the database server.
    auto *server = new QWidget(Notebook1);
    auto *serverForm = new QFormLayout(server);
    mssqlServerEdit1 = Edit("mssqlServerEdit1", server);
    mssqlPortEdit1 = Edit("mssqlPortEdit1", server);
    mssqlPortEdit1->setFixedWidth(60);
    // Shows the default port until FormCreate overwrites it with the stored value.
    mssqlPortEdit1->setText(QString::number(kDefaultServerPort));
    mssqlDbEdit1 = Edit("mssqlDbEdit1", server);
    mssqlUserEdit1 = Edit("mssqlUserEdit1", server);
    mssqlPwEdit1 = Edit("mssqlPwEdit1", server, true);
    CheckBox1 = new QCheckBox(QStringLiteral("采用智能连接"), server);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    serverForm->addRow(QStringLiteral("服务器"), mssqlServerEdit1);
    serverForm->addRow(QStringLiteral("端口"), mssqlPortEdit1);
    serverForm->addRow(QStringLiteral("数据库名"), mssqlDbEdit1);
    serverForm->addRow(QStringLiteral("登陆名"), mssqlUserEdit1);
    serverForm->addRow(QStringLiteral("密 码"), mssqlPwEdit1);
    serverForm->addRow(QString(), CheckBox1);
    Notebook1->addWidget(server);

    // Page 1: a database file.
    auto *file = new QWidget(Notebook1);
    auto *fileForm = new QFormLayout(file);
    jetDefaultCheckBox1 = new QCheckBox(QStringLiteral("使用默认连接"), file);
    jetDefaultCheckBox1->setObjectName(QStringLiteral("jetDefaultCheckBox1"));
    jetfileEdit1 = Edit("jetfileEdit1", file);
    jetFileButton1 = new QPushButton(QStringLiteral("..."), file);
    jetFileButton1->setObjectName(QStringLiteral("jetFileButton1"));
    jetFileButton1->setFixedWidth(30);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(jetfileEdit1, 1);
    fileRow->addWidget(jetFileButton1);
    jetUserEdit1 = Edit("jetUserEdit1", file);
    jetPwEdit1 = Edit("jetPwEdit1", file, true);
    fileForm->addRow(QString(), jetDefaultCheckBox1);
    fileForm->addRow(QStringLiteral("SQLite 数据文件:"), fileRow);
    fileForm->addRow(QStringLiteral("用户名:"), jetUserEdit1);
    fileForm->addRow(QStringLiteral("密码:"), jetPwEdit1);
    Notebook1->addWidget(file);

    // Page 2: the remote lookup.
    auto *dip = new QWidget(Notebook1);
    auto *dipForm = new QFormLayout(dip);
    edtDipUrl1 = Edit("edtDipUrl1", dip);
    edtDipUser1 = Edit("edtDipUser1", dip);
    dipForm->addRow(QStringLiteral("DIP地址"), edtDipUrl1);
    dipForm->addRow(QStringLiteral("DIP用户"), edtDipUser1);
    Notebook1->addWidget(dip);

    Button1 = new QPushButton(QStringLiteral("确定(&Y)"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // No button becomes the default on focus, so a plain Enter reaches eventFilter instead of
    // pressing OK from any field.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(providerRow);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    // activated fires only on a user's choice, not on setCurrentIndex, which is why FormCreate
    // calls ComboBox1Select itself.
    connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, Guard(this, [this] { ComboBox1Select(); }));
    connect(jetDefaultCheckBox1, &QCheckBox::toggled, this, Guard(this, [this] { jetDefaultCheckBox1Click(); }));
    connect(jetFileButton1, &QPushButton::clicked, this, Guard(this, [this] { jetFileButton1Click(); }));
    connect(Button1, &QPushButton::clicked, this, Guard(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, Guard(this, [this] { Button2Click(); }));
    // Ctrl+Enter confirms, Esc cancels; the form sees every other key first: Enter
    // moves on like Tab, except on a button, which it presses.
    SetDialogButtons(this, Button1, Button2);
    // Only the widgets existing at this point get the filter; a widget created later would miss
    // the Enter handling.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    // Runs last, after the signals are connected, so setChecked in FormCreate can already reach
    // jetDefaultCheckBox1Click.
    FormCreate();
}

TDBConfigFrm::~TDBConfigFrm() = default;

// A function-local static built on first call; its order defines the provider indexes stored as
// ProviderIdx.
const QStringList &ProviderCaptions()
{
    static const QStringList captions{QStringLiteral("PostgreSQL 数据库服务器(网络版)"),
                                      QStringLiteral("SQLite 数据文件(单机版)"),
                                      QStringLiteral("PostgreSQL 数据库服务器(由DIP服务提供连接参数)")};
    return captions;
}

void TDBConfigFrm::FormCreate()
{
    // A fresh settings object; every edit below takes its value from it.
    m_configer = std::make_unique<TConfiger>();
    TConfiger &c = *m_configer;
    mssqlServerEdit1->setText(c.MssqlServer);
    mssqlPortEdit1->setText(QString::number(c.MssqlPort));
    mssqlDbEdit1->setText(c.MssqlDb);
    mssqlUserEdit1->setText(c.MssqlUser);
    mssqlPwEdit1->setText(c.MssqlPw);
    jetDefaultCheckBox1->setChecked(c.DefaultCon);
    // toggled fires only when the state changes, so this direct call applies the enabled state and
    // colours even when the stored value equals the box's initial unchecked state.
    jetDefaultCheckBox1Click();
    jetfileEdit1->setText(c.JetFile);
    jetUserEdit1->setText(c.JetUser);
    jetPwEdit1->setText(c.JetPw);
    edtDipUrl1->setText(c.DipUrl);
    edtDipUser1->setText(c.DipUser);
    // A stored index outside the list becomes -1 (no selection); with three captions, ProviderIdx
    // 3 gives -1.
    ComboBox1->setCurrentIndex(c.ProviderIdx >= 0 && c.ProviderIdx < ComboBox1->count() ? c.ProviderIdx : -1);
    // With index -1 the stacked widget keeps its current page, the server page added first.
    ComboBox1Select();
}

// Delegates to the settings object created in FormCreate, so it reflects the values last saved by
// OK.
QString TDBConfigFrm::GetConnectionString()
{
    return m_configer->GetConnectionString();
}

void TDBConfigFrm::ComboBox1Select()
{
    // Ignores -1, which would otherwise ask the stacked widget for a page that does not exist.
    if (ComboBox1->currentIndex() >= 0)
        Notebook1->setCurrentIndex(ComboBox1->currentIndex());
}

// When the default connection is used, the file, button, user and password controls are disabled
// and the three edits get the Button colour as background; otherwise the Base colour. The colour
// is set for all three palette groups so focus and the enabled state do not change it.
void TDBConfigFrm::jetDefaultCheckBox1Click()
{
    const bool useDefault = jetDefaultCheckBox1->isChecked();
    const QPalette::ColorRole role = useDefault ? QPalette::Button : QPalette::Base;
    for (QWidget *w : {static_cast<QWidget *>(jetfileEdit1), static_cast<QWidget *>(jetFileButton1),
                       static_cast<QWidget *>(jetUserEdit1), static_cast<QWidget *>(jetPwEdit1)}) {
        w->setEnabled(!useDefault);
        if (w != jetFileButton1) {
            QPalette p = w->palette();
            const QColor colour = QApplication::palette().color(role);
            p.setColor(QPalette::Active, QPalette::Base, colour);
            p.setColor(QPalette::Inactive, QPalette::Base, colour);
            p.setColor(QPalette::Disabled, QPalette::Base, colour);
            w->setPalette(p);
        }
    }
}

void TDBConfigFrm::jetFileButton1Click()
{
    // The dialog opens at the path already typed; an empty result means it was cancelled and the
    // edit keeps its text.
    const QString path = Modal::OpenFileName(this, QStringLiteral("SQLite 数据文件"), jetfileEdit1->text(),
                                             QStringLiteral("SQLite 数据文件 (*.mdb *.db *.sqlite);;所有文件 (*)"));
    if (!path.isEmpty())
        jetfileEdit1->setText(path);
}

void TDBConfigFrm::Button1Click()
{
    // done sets the result and hides the dialog, but this handler still runs to its end before
    // exec returns to the caller.
    done(QDialog::Accepted);
    TConfiger &c = *m_configer;
    c.MssqlServer = mssqlServerEdit1->text();
    c.MssqlPort = StrToInt(mssqlPortEdit1->text());
    c.MssqlDb = mssqlDbEdit1->text();
    c.MssqlUser = mssqlUserEdit1->text();
    c.MssqlPw = mssqlPwEdit1->text();
    c.SmartConnect = CheckBox1->isChecked();
    c.JetFile = jetfileEdit1->text();
    c.JetUser = jetUserEdit1->text();
    c.JetPw = jetPwEdit1->text();
    c.DipUrl = edtDipUrl1->text();
    c.DipUser = edtDipUser1->text();
    c.DefaultCon = jetDefaultCheckBox1->isChecked();
    // Can be -1 when nothing is selected; FormCreate maps that back to no selection.
    c.ProviderIdx = ComboBox1->currentIndex();
    c.Save();
}

void TDBConfigFrm::Button2Click()
{
    // Cancel leaves the settings object and its saved values untouched.
    done(QDialog::Rejected);
}

// A plain Return or Enter on a button clicks it and elsewhere moves focus to the next widget, and
// the key is consumed; any other key, or Enter with Ctrl or another modifier, goes on to QDialog's
// own handling.
bool TDBConfigFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The keypad flag is masked out, so the keypad's Enter counts as plain.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && plain) {
            if (auto *button = qobject_cast<QPushButton *>(watched))
                button->click();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
