#pragma once
// The group picker: a modal list of every tour group from which the sign-up screens
// take the group a visitor joins. It shares the tour group list's column layout (key 3).
#include "bizobjs/TuanDui.h"
#include "ui/a.h"
#include <functional>
#include <memory>

class QPushButton;
class TqnGridcx;

class TTuanduiPickFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TTuanduiPickFrm(QWidget *parent = nullptr);
    ~TTuanduiPickFrm() override;

    // Gets the chosen group and returns the result the picker closes with (0: stays open).
    std::function<int(const RTuanDui &)> OnPicked;

    TqnGridcx *Grid;
    QWidget *BtmPanel1;
    QPushButton *btnOk1;
    QPushButton *Button2;
    TTuanDuiSet *QuerySet() const { return m_querySet.get(); }

    void btnOk1Click();

private:
    std::unique_ptr<TTuanDuiSet> m_querySet;
    std::unique_ptr<TTuanDuiWhere> m_where;
};

// Shows the picker with the handler; "确定" is open only when a handler is given. True
// when the picker closed with OK.
bool PickGroup(std::function<int(const RTuanDui &)> onPicked, QWidget *target = nullptr);
