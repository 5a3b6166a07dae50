#pragma once
// The result grid of every list screen: a read-only, single-selection table over a
// data set, with a numbered row indicator, banded rows, a popup menu and six actions
// (sort, column choice, saving the column layout in syscols, export to a spreadsheet
// and to an HTML page). Its current row and the data set's cursor follow each other.
#include "platform/DataSetModel.h"
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QStyleOptionViewItem;
class TGridExport;
class TqnPopupMenu;

class TqnGridcx : public QWidget {
    Q_OBJECT
public:
    explicit TqnGridcx(QWidget *owner = nullptr);
    ~TqnGridcx() override;

    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *dataSet);
    TDataSetModel *DataSource() const { return m_dataSource; }
    TqnPopupMenu *PopupMenuQn() const { return m_popup; }

    // Events; each is called only when assigned.
    std::function<void(QObject *sender)> OnDblClick;
    std::function<void(bool selected)> OnSelectChanged;
    std::function<void(QObject *sender)> OnEditChanged;
    std::function<void(TField *field)> OnCellClick;
    std::function<void(TField *field)> OnCellDblClick;
    std::function<void(TField *field)> OnEditButtonClick;

    int SelectedCount() const;
    int RowCount() const;
    // One "FieldName=True75" line per column in column order, each ended by CR LF.
    QString Layout() const;
    // Restores a stored layout; the empty text shows every visible field at its width.
    void SetLayout(const QString &layout);
    QTableView *View() const { return m_view; }

    QAction *ActionExport() const { return m_actionExport; }
    QAction *ActionExport2Excel() const { return m_actionExport2Excel; }
    QAction *ActionExport2Html() const { return m_actionExport2Html; }
    QAction *ActionColVisible() const { return m_actionColVisible; }
    QAction *ActionTableStyleSave() const { return m_actionTableStyleSave; }
    QAction *ActionSort() const { return m_actionSort; }

    // The layout key: the syscols row of this grid's column layout.
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // The numbered row indicator; list screens show it.
    bool IndicatorVisible() const;
    void SetIndicatorVisible(bool visible);

    // Cell painting: the banded rows.
    virtual void DrawCell(QStyleOptionViewItem &option, const QModelIndex &index) const;
    virtual bool SaveLayout(int keyId);
    virtual void ExportToExcel();
    virtual void ExportToHtml();
    virtual void SaveTableStyle();
    virtual void ChooseColumns();

    void BuildPopupMenu();
    // One column per field with the visible flag, in field order, at the field's width.
    void RebuildColumns(bool visible);
    bool LoadLayout(int keyId);
    void SortRows();
    bool CheckDataSetOpen();
    void PopupUnder(QWidget *control);

    // The view's columns in column order, hidden ones included.
    int ColumnCount() const { return int(m_columns.size()); }
    TField *ColumnField(int column) const;
    QString ColumnCaption(int column) const;
    bool ColumnVisible(int column) const;
    void SetColumnVisible(int column, bool visible);
    int ColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    // Moves a column to a place in the column order (0-based).
    void MoveColumn(int column, int position);

    // Writes the captions of the visible columns and every row's texts into an export,
    // walking the data set with its controls disabled; the cursor goes back afterwards.
    void Export(TGridExport &target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The model columns of the view's columns, in column order.
    std::vector<int> OrderedSections() const;
    int Section(int column) const { return OrderedSections()[size_t(column)]; }
    QStringList FieldNames() const;
    void ModelReset();
    void DataSetCurrentChanged();
    void ViewCurrentChanged(const QModelIndex &current);
    void ShowCurrentRow();
    void CellClicked(const QModelIndex &index);
    void ViewDoubleClicked();
    void ShowPopup(const QPoint &pos);
    // The export right, an open result and the file to write (empty when cancelled).
    QString AskExportFile(const QString &caption, const QString &filter, const QString &suffix);
    // Writes the export; false (after saying which file failed and why) when it could not.
    bool WriteExport(const QString &path, const std::function<std::unique_ptr<TGridExport>()> &open);

    QTableView *m_view;
    TDataSetModel *m_dataSource;
    TqnPopupMenu *m_popup;
    QPointer<TDataSet> m_dataSet;
    QAction *m_actionExport;
    QAction *m_actionExport2Excel;
    QAction *m_actionExport2Html;
    QAction *m_actionColVisible;
    QAction *m_actionTableStyleSave;
    QAction *m_actionSort;
    int m_tag = 0;
    std::vector<int> m_columns;   // model sections that are view columns
    QHash<int, int> m_widths;     // widths of hidden columns, by section
    QStringList m_builtFor;       // the field names the columns were built for
    bool m_syncing = false;       // the cursor and the view are being aligned
};
