#pragma once
// The operator list: every operator but the super-user "sa", with adding, changing and
// deleting through the one operator editor it owns.
#include "ui/aInfoDlg.h"
#include <memory>

class QLabel;
class QListWidget;
class TOperatorEditorFrm;
class TOperatorSet;

class TOperatorsFrm : public TAInfoDlgFrm {
    Q_OBJECT
public:
    explicit TOperatorsFrm(QWidget *parent = nullptr);
    ~TOperatorsFrm() override;

    TOperatorEditorFrm *EditorFrm;
    QLabel *Image1;
    QLabel *Label1;
    QPushButton *Button2;
    QPushButton *btnProp1;
    QPushButton *btnDelete1;
    QListWidget *ListView1;

    // Appends the system rights to the editor (the caller has appended the business
    // rights) and shows the list modally.
    int ShowModal();

    void Button2Click();
    void btnProp1Click();
    void btnDelete1Click();
    void ListView1SelectItem();

private:
    // Moves the operator list to the selected item's row; false when there is none.
    bool LocateSelected();
    std::unique_ptr<TOperatorSet> m_operators;
};

// The main menu's command: the list with the business rights in its editor.
void ShowOperators(QWidget *owner);
