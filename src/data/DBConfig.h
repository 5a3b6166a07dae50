#pragma once
// The database connection dialog: shown by the start-up while the database cannot be
// reached; it also holds the settings from which the start-up takes the connection string.
#include "services/Configer.h"
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// The captions of the provider list, in the order of the database modes.
const QStringList &ProviderCaptions();

class TDBConfigFrm : public QDialog {
    Q_OBJECT
public:
    explicit TDBConfigFrm(QWidget *parent = nullptr);
    ~TDBConfigFrm() override;

    QString GetConnectionString();
    TConfiger *Configer() const { return m_configer.get(); }

    QComboBox *ComboBox1;
    QStackedWidget *Notebook1;
    QLineEdit *mssqlServerEdit1;
    QLineEdit *mssqlPortEdit1;
    QLineEdit *mssqlDbEdit1;
    QLineEdit *mssqlUserEdit1;
    QLineEdit *mssqlPwEdit1;
    QCheckBox *CheckBox1;
    QCheckBox *jetDefaultCheckBox1;
    QLineEdit *jetfileEdit1;
    QPushButton *jetFileButton1;
    QLineEdit *jetUserEdit1;
    QLineEdit *jetPwEdit1;
    QLineEdit *edtDipUrl1;
    QLineEdit *edtDipUser1;
    QPushButton *Button1;
    QPushButton *Button2;

    void ComboBox1Select();
    void jetDefaultCheckBox1Click();
    void jetFileButton1Click();
    // OK: copies the edits into the settings and saves them. The dialog closes with OK
    // first, so a port that is no number shows its error and leaves cfg.ini as it was.
    void Button1Click();
    void Button2Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    std::unique_ptr<TConfiger> m_configer;
};
