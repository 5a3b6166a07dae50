#pragma once
// The in-memory data set behind every result, criteria record and list of the
// system: field objects, a snapshot of rows, a cursor, browse/edit/insert states,
// local append/post/cancel/delete, exact locate, client-side sort and the
// notifications that views and data-aware controls follow. Local changes never
// reach a database by themselves.
//
// Rows are kept compact: one 8-byte cell per field plus a null bitmap, with all
// text in one UTF-8 arena; a value becomes a QString only when it is read.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <unordered_map>
#include <vector>

enum class FieldClass {
    TIntegerField,
    TWideStringField,
    TMemoField,
    TDateTimeField,
    TTimeField,
    TFloatField,
    TBooleanField,
    TStringField,
    TBlobField,
};

enum class DataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

class TDataSet;

class TField {
public:
    TField(TDataSet *dataSet, FieldClass cls, QString name, int index);

    FieldClass Class() const { return m_class; }
    const QString &FieldName() const { return m_name; }
    QString DisplayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void SetDisplayLabel(const QString &label) { m_label = label; }
    int DisplayWidth() const { return m_displayWidth; }
    void SetDisplayWidth(int w) { m_displayWidth = w; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool v) { m_visible = v; }
    int Size() const { return m_size; }
    void SetSize(int s) { m_size = s; }
    int Index() const { return m_index; }
    TDataSet *DataSet() const { return m_dataSet; }
    bool IsText() const    // wide string, string or memo
    {
        return m_class == FieldClass::TWideStringField || m_class == FieldClass::TStringField ||
               m_class == FieldClass::TMemoField;
    }
    bool IsBlob() const;   // memo or binary

    // Reads of the current row. A null reads as 0, empty text, false or a null date-time.
    bool IsNull() const;
    QVariant Value() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;
    // The text a grid shows: dates as yyyy-mm-dd (with the time when there is one),
    // times as hh:nn:ss.
    QString DisplayText() const;

    // Writes go to the current row, which must be in edit or insert state.
    void SetValue(const QVariant &v);
    void SetAsString(const QString &s) { SetValue(s); }
    void SetAsInteger(int v) { SetValue(v); }
    void SetAsFloat(double v) { SetValue(v); }
    void SetAsBoolean(bool v) { SetValue(v); }
    void SetAsDateTime(const QDateTime &v) { SetValue(v.isValid() ? QVariant(v) : QVariant()); }
    void Clear() { SetValue(QVariant()); }

private:
    friend class TDataSet;
    TDataSet *m_dataSet;
    FieldClass m_class;
    QString m_name;
    QString m_label;
    int m_index;
    int m_displayWidth = 0;
    int m_size = 0;
    bool m_visible = true;
    bool m_declared = false;
};

// The value of a field class's kind for v, or an EConvertError; null stays null.
QVariant CoerceToField(FieldClass cls, const QVariant &v);
// Text of a value as a field of that class shows it.
QString ValueDisplayText(FieldClass cls, const QVariant &v);

class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject *parent = nullptr);
    ~TDataSet() override;

    // Fields. Declared fields stay across close and open; a data set without
    // declared fields takes its fields from each result it is given.
    TField *AddField(FieldClass cls, const QString &name);
    void ClearFields();
    int FieldCount() const { return int(m_fields.size()); }
    TField *Field(int index) const { return m_fields[size_t(index)].get(); }
    TField *FindField(const QString &name) const;   // without regard to case; null when absent
    TField *FieldByName(const QString &name) const; // raises when absent
    bool HasDeclaredFields() const { return m_declaredCount > 0; }

    // Opening and closing.
    bool Active() const { return m_state != DataSetState::dsInactive; }
    DataSetState State() const { return m_state; }
    void Close();
    // Opens an empty snapshot with the declared fields.
    void CreateDataSet();

    // Filling, for the database providers: the result's columns, then row by row.
    struct ResultColumn {
        QString name;
        FieldClass cls;
    };
    void BeginLoad(const std::vector<ResultColumn> &columns);
    // Whether a result column feeds a text field (wide string, string or memo).
    bool LoadsAsText(int column) const
    {
        const FieldClass c = m_loadClass[size_t(column)];
        return m_loadMap[size_t(column)] >= 0 &&
               (c == FieldClass::TWideStringField || c == FieldClass::TStringField || c == FieldClass::TMemoField);
    }
    void LoadRowBegin();
    void LoadNull(int column);
    void LoadInt(int column, qint64 v);
    void LoadDouble(int column, double v);
    void LoadText(int column, const char *utf8, int len); // utf8[len] must be readable
    void LoadBlob(int column, const char *data, int len);
    void LoadRowEnd();
    void EndLoad();
    void AbortLoad();

    // Cursor. Every operation below raises the closed-data-set error on a closed set.
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecNo() const; // 1-based; 0 when empty
    void SetRecNo(int recNo);
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int distance);
    bool Eof() const;
    bool Bof() const;
    // Exact match on one field, from the first row on; moves the cursor when found.
    bool Locate(const QString &fieldName, const QVariant &value);

    // Local editing.
    void Edit();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Asks bound controls to write their pending values into the row (edit or insert state only).
    void UpdateRecord();
    // Posts a pending edit or insert that has changes; cancels one without.
    void CheckBrowseMode();
    bool Modified() const { return m_modified; }

    // Client-side sort: "Name ASC,Id DESC"; empty restores the loaded order.
    QString Sort() const { return m_sort; }
    void SetSort(const QString &sort);

    // While disabled, views and controls are not told of changes; re-enabling tells them once.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // Values of any row without moving the cursor (for views).
    QVariant ValueAt(int row, int field) const;
    QString DisplayTextAt(int row, int field) const;
    // A field's value in the current row as stored, before the pending edit; null while
    // inserting or without a current row.
    QVariant OldValue(int field) const;
    // The current row as the cursor sees it (0-based); -1 when none.
    int CurrentRow() const;

    // Bytes held per row (cells, null bits, text), for measurements.
    qint64 MemoryUsage() const;

    // Raises the closed-data-set error when the set is closed.
    void CheckActive() const;

Q_SIGNALS:
    // Rows, fields, order or the open state changed: views rebuild.
    void DataSetChanged();
    // The cursor moved to another row.
    void CurrentChanged();
    // A value of the current row changed; field is -1 for the whole row.
    void RecordChanged(int field);
    void StateChanged();
    // UpdateRecord: bound controls write their pending values now.
    void UpdatingRecord();

private:
    friend class TField;
    union Cell {
        qint64 i;
        double d;
        struct {
            quint32 off;
            quint32 len;
        } s;
    };

    bool CellNull(quint32 phys, int field) const;
    const Cell &CellAt(quint32 phys, int field) const { return m_cells[size_t(phys) * m_fieldCount + size_t(field)]; }
    Cell &CellAt(quint32 phys, int field) { return m_cells[size_t(phys) * m_fieldCount + size_t(field)]; }
    void SetCellNull(quint32 phys, int field, bool isNull);
    QVariant CellValue(quint32 phys, int field) const;
    QString CellText(quint32 phys, int field) const;
    void StoreValue(quint32 phys, int field, const QVariant &v);
    quint32 NewPhysicalRow();
    quint32 AppendText(const char *data, int len);
    void SetCellText(Cell &c, const char *utf8, int len);
    void SetCellEdited(quint32 phys, int field, const QString &text);
    bool Buffered() const { return m_state == DataSetState::dsEdit || m_state == DataSetState::dsInsert; }
    void LoadBuffer(bool fromRow);
    void SetState(DataSetState s);
    void NotifyChanged();
    void NotifyCurrent();
    void NotifyRecord(int field);
    void ApplySort();
    void CheckEditable() const;

    std::vector<std::unique_ptr<TField>> m_fields;
    int m_declaredCount = 0;
    size_t m_fieldCount = 0;      // fields of the loaded layout
    size_t m_nullWords = 1;       // 64-bit words of null bits per row
    std::vector<Cell> m_cells;    // physical rows, row-major
    std::vector<quint64> m_nulls; // null bits per physical row
    std::vector<char> m_text;     // blob bytes
    // Texts of a loaded result, in UTF-16: gathered while loading, then one shared block
    // that the texts read from the set point into (no copy, no allocation per read).
    struct WideBuffer {
        std::unique_ptr<char16_t[]> data;
        size_t size = 0;
        size_t capacity = 0;
        // Room for n more units; what lies beyond size is not initialised.
        char16_t *Reserve(size_t n);
        void Clear() { data.reset(); size = capacity = 0; }
    } m_wide;
    mutable QArrayDataPointer<char16_t> m_block;
    // Texts written after loading (posted edits and appends), by physical row and field.
    std::unordered_map<quint64, QString> m_edited;
    std::vector<quint32> m_order; // logical row -> physical row
    std::vector<int> m_loadMap;   // result column -> field index (-1: not shown)
    std::vector<FieldClass> m_loadClass; // result column -> class of its field
    quint32 m_loadRow = 0;
    int m_cur = -1;               // logical row of the cursor
    bool m_bof = true;
    bool m_eof = true;
    DataSetState m_state = DataSetState::dsInactive;
    std::vector<QVariant> m_buffer; // the row being edited or inserted
    int m_insertReturn = -1;        // cursor to go back to when an insert is cancelled
    bool m_modified = false;
    QString m_sort;
    int m_disableCount = 0;
    bool m_pendingNotify = false;
};

// The message of the error raised by operations on a closed data set.
QString ClosedDataSetMessage();
