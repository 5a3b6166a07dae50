#pragma once
// The frame the grid's two small dialogs (sort and column choice) share: a two-column
// string grid whose first column holds the captions and drags its row to another
// place, move buttons, OK and Cancel, and a greyed hint line.
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

class TStringGridDlg : public QDialog {
    Q_OBJECT
public:
    explicit TStringGridDlg(QWidget *parent = nullptr);

    QTableWidget *StringGrid1;
    QPushButton *upBtn1;
    QPushButton *downBtn1;
    QPushButton *Button3;
    QPushButton *Button4;
    QLabel *Label1;

    // The selected row (-1 when the grid is empty); selecting a row selects its second cell.
    int SelectedRow() const;
    void SelectRow(int row);
    // A row with both its cells to another place, as dragging its first cell does.
    void MoveRow(int from, int to);
    QString Value(int row) const;

    void UpBtn1Click();
    void DownBtn1Click();
    virtual void StringGrid1DblClick() {}
    virtual void StringGrid1Click() {}
    virtual void Button3Click() { accept(); }

protected:
    // The grid's rows have moved; descendants move what they keep per row the same way.
    virtual void StringGrid1RowMoved(int from, int to) = 0;
    int AppendRow(const QString &caption, const QString &value);
    void SetValue(int row, const QString &value);
    void UpdateButtons();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_dragRow = -1;
};
