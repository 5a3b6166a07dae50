/*
 * An in-memory result table with a cursor, filled by a loader and read through TField objects. A
 * load runs BeginLoad, which maps result columns to fields. Then, for each row, it calls
 * LoadRowBegin, the Load* calls for the row's columns and LoadRowEnd. EndLoad then moves the
 * decoded text into one shared block and opens the set in browse state. Cells live per physical
 * row in m_cells, with a null bitmap in m_nulls, while m_order lists physical rows in display
 * order, so sorting and deleting only rearrange m_order. Edits go through a QVariant buffer
 * (dsEdit or dsInsert) that Post writes back, with changed texts kept in m_edited.
 */
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

// The message CheckActive throws when any read or move is tried on a closed set.
QString ClosedDataSetMessage()
{
    return QStringLiteral("无法在已关闭的数据集上执行此操作");
}

namespace {

bool IsTextClass(FieldClass c)
{
    return c == FieldClass::TWideStringField || c == FieldClass::TStringField || c == FieldClass::TMemoField;
}

// Booleans count as integers here because both are stored in Cell::i, as 0 or 1 for booleans.
bool IsIntClass(FieldClass c)
{
    return c == FieldClass::TIntegerField || c == FieldClass::TBooleanField;
}

// Both date-time classes keep milliseconds in Cell::i, so they share the integer comparisons in
// Locate and ApplySort.
bool IsDateClass(FieldClass c)
{
    return c == FieldClass::TDateTimeField || c == FieldClass::TTimeField;
}

// Trimmed and case-insensitive. "1", "true", "t" and "-1" are true; "0", "false" and "f" are
// false. Anything else, such as "yes" or "2", fails and leaves v untouched.
bool ParseBoolText(const QString &s, bool &v)
{
    const QString t = s.trimmed().toLower();
    if (t == QLatin1String("1") || t == QLatin1String("true") || t == QLatin1String("t") || t == QLatin1String("-1")) {
        v = true;
        return true;
    }
    if (t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("f")) {
        v = false;
        return true;
    }
    return false;
}

QDateTime NormalizeDateTime(const QDateTime &dt)
{
    // Only the date and time parts survive; whatever else dt carries is replaced by what
    // MakeDateTime sets.
    return MakeDateTime(dt.date(), dt.time());
}

// A text cell whose value lives in the table of edited texts.
constexpr quint32 kEditedText = 0xFFFFFFFFu;

// The physical row sits above the low 16 bits and the field in them, so keys are distinct while
// field < 65536. For example, row 3 and field 2 give 0x30002.
quint64 EditedKey(quint32 phys, int field)
{
    return (quint64(phys) << 16) | quint64(field);
}

// Writes UTF-8 as UTF-16 to d (room for len units); the number of units written, or -1
// when the bytes are not well-formed UTF-8.
qsizetype Utf8ToUtf16(const char *text, size_t len, char16_t *d)
{
    // This strict decoder rejects overlong forms (lead bytes C0 and C1, three-byte values below
    // 0x800, four-byte values below 0x10000), surrogate code points, values above 0x10FFFF and
    // sequences cut off by len. SetCellText then falls back to Qt's lenient decoder.
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *end = p + len;
    char16_t *const start = d;
    while (p < end) {
        // When none of the next eight bytes has its high bit set they are all ASCII, so each is
        // copied as one unit without per-byte checks.
        if (end - p >= 8) {
            quint64 eight;
            std::memcpy(&eight, p, 8);
            if ((eight & 0x8080808080808080ULL) == 0) {
                for (int i = 0; i < 8; ++i)
                    d[i] = char16_t(p[i]);
                d += 8;
                p += 8;
                continue;
            }
        }
        const unsigned b = *p;
        if (b < 0x80) {
            *d++ = char16_t(b);
            ++p;
        } else if (b >= 0xC2 && b < 0xE0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            *d++ = char16_t(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if ((b & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            // Worked example: E2 82 AC gives (2<<12)|(2<<6)|0x2C = 0x20AC, one unit for three
            // bytes.
            const unsigned c = ((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
                return -1;
            *d++ = char16_t(c);
            p += 3;
        } else if ((b & 0xF8) == 0xF0 && end - p >= 4 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80 &&
                   (p[3] & 0xC0) == 0x80) {
            // A code point above 0xFFFF becomes a surrogate pair, two units for four bytes, so
            // output never outgrows the len units the caller reserved.
            const unsigned c = ((b & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            if (c < 0x10000 || c > 0x10FFFF)
                return -1;
            *d++ = QChar::highSurrogate(c);
            *d++ = QChar::lowSurrogate(c);
            p += 4;
        } else {
            return -1;
        }
    }
    return d - start;
}

} // namespace

// Converts a value to the stored form of a field class before it enters the edit buffer or a
// Locate comparison. Invalid and null become null. Empty text becomes null for every class except
// text and blob, so clearing a number field sets it null rather than failing to parse. Conversions
// that cannot work throw EConvertError.
QVariant CoerceToField(FieldClass cls, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    const int t = v.typeId();
    const bool isText = t == QMetaType::QString || t == QMetaType::QByteArray;
    if (isText && v.toString().isEmpty() && !IsTextClass(cls) && cls != FieldClass::TBlobField)
        return {};
    switch (cls) {
    case FieldClass::TIntegerField:
        // Text goes through StrToInt64, whose errors propagate. Floating values round half away
        // from zero, so 2.5 gives 3 and -2.5 gives -3. Dates are refused.
        if (isText)
            return QVariant(StrToInt64(v.toString()));
        if (t == QMetaType::Double || t == QMetaType::Float)
            return QVariant(qint64(std::llround(v.toDouble())));
        if (t == QMetaType::QDateTime || t == QMetaType::QDate)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return QVariant(v.toLongLong());
    case FieldClass::TFloatField:
        if (isText)
            return QVariant(StrToFloat(v.toString()));
        if (t == QMetaType::QDateTime || t == QMetaType::QDate)
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return QVariant(v.toDouble());
    case FieldClass::TBooleanField: {
        if (isText) {
            bool b;
            if (!ParseBoolText(v.toString(), b))
                throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(v.toString()));
            return QVariant(b);
        }
        // For non-text values the result is true when either the integer reading is non-zero or
        // QVariant's own bool reading is true.
        return QVariant(v.toLongLong() != 0 || v.toBool());
    }
    case FieldClass::TDateTimeField:
    case FieldClass::TTimeField:
        // An invalid date, time or date-time becomes null rather than an error. A bare time is
        // placed on TimeBaseDate.
        if (t == QMetaType::QDateTime)
            return v.toDateTime().isValid() ? QVariant(NormalizeDateTime(v.toDateTime())) : QVariant();
        if (t == QMetaType::QDate)
            return v.toDate().isValid() ? QVariant(MakeDateTime(v.toDate())) : QVariant();
        if (t == QMetaType::QTime)
            return v.toTime().isValid() ? QVariant(MakeDateTime(TimeBaseDate(), v.toTime())) : QVariant();
        if (isText)
            return QVariant(StrToDateTime(v.toString()));
        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(v.toString()));
    case FieldClass::TBlobField:
        // Bytes are kept as they are; any other type is stored as the UTF-8 of its string form.
        if (t == QMetaType::QByteArray)
            return v;
        return QVariant(v.toString().toUtf8());
    case FieldClass::TWideStringField:
    case FieldClass::TStringField:
    case FieldClass::TMemoField:
        // Dates, floats and booleans get the same texts that ValueDisplayText shows, so the stored
        // text matches what a grid would have displayed.
        if (t == QMetaType::QDateTime || t == QMetaType::QDate)
            return QVariant(DateTimeToStr(NormalizeDateTime(v.toDateTime())));
        if (t == QMetaType::Double || t == QMetaType::Float)
            return QVariant(FloatToStr(v.toDouble()));
        if (t == QMetaType::Bool)
            return QVariant(v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
        return QVariant(v.toString());
    }
    // Reached only by a class outside the cases above; the value is returned unchanged.
    return v;
}

QString ValueDisplayText(FieldClass cls, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (cls) {
    case FieldClass::TDateTimeField:
        return DateTimeToStr(v.toDateTime());
    case FieldClass::TTimeField:
        return TimeToStr(v.toDateTime());
    case FieldClass::TFloatField:
        return FloatToStr(v.toDouble());
    case FieldClass::TBooleanField:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldClass::TBlobField:
        // A blob never shows its bytes, only this placeholder.
        return QStringLiteral("(BLOB)");
    default:
        return v.toString();
    }
}

// ---------------------------------------------------------------- TField

TField::TField(TDataSet *dataSet, FieldClass cls, QString name, int index)
    : m_dataSet(dataSet), m_class(cls), m_name(std::move(name)), m_index(index)
{
    // String fields start with a size of 20; other classes keep the default from the class
    // declaration.
    if (cls == FieldClass::TWideStringField || cls == FieldClass::TStringField)
        m_size = 20;
}

bool TField::IsBlob() const { return m_class == FieldClass::TMemoField || m_class == FieldClass::TBlobField; }

// In edit or insert state the buffer answers. Otherwise the current row's null bit answers, and
// with no current row the field counts as null.
bool TField::IsNull() const
{
    const TDataSet &ds = *m_dataSet;
    ds.CheckActive();
    if (ds.Buffered())
        return ds.m_buffer[size_t(m_index)].isNull();
    if (ds.m_cur < 0)
        return true;
    return ds.CellNull(ds.m_order[size_t(ds.m_cur)], m_index);
}

QVariant TField::Value() const
{
    const TDataSet &ds = *m_dataSet;
    ds.CheckActive();
    if (ds.Buffered())
        return ds.m_buffer[size_t(m_index)];
    if (ds.m_cur < 0)
        return {};
    return ds.CellValue(ds.m_order[size_t(ds.m_cur)], m_index);
}

// For text fields in browse state the text is read straight from the cell, without building a
// QVariant. Active() is tested rather than CheckActive, so a closed set falls through to Value,
// which throws.
QString TField::AsString() const
{
    const TDataSet &ds = *m_dataSet;
    if (!ds.Buffered() && IsText() && ds.Active()) {
        if (ds.m_cur < 0)
            return {};
        return ds.CellText(ds.m_order[size_t(ds.m_cur)], m_index);
    }
    QVariant v = Value();
    if (v.isNull())
        return {};
    switch (m_class) {
    case FieldClass::TDateTimeField:
    case FieldClass::TTimeField:
    case FieldClass::TFloatField:
    case FieldClass::TBooleanField:
    case FieldClass::TBlobField:
        return ValueDisplayText(m_class, v);
    default:
        return v.toString();
    }
}

// Integer and boolean fields in browse state read Cell::i directly, and null gives 0. Otherwise
// text is parsed (empty text gives 0), floats are rounded and dates throw.
qint64 TField::AsLargeInt() const
{
    const TDataSet &ds = *m_dataSet;
    if (!ds.Buffered() && IsIntClass(m_class) && ds.Active()) {
        if (ds.m_cur < 0)
            return 0;
        const quint32 phys = ds.m_order[size_t(ds.m_cur)];
        return ds.CellNull(phys, m_index) ? 0 : ds.CellAt(phys, m_index).i;
    }
    QVariant v = Value();
    if (v.isNull())
        return 0;
    if (IsText()) {
        const QString s = v.toString();
        return s.isEmpty() ? 0 : StrToInt64(s);
    }
    if (m_class == FieldClass::TFloatField)
        return std::llround(v.toDouble());
    if (IsDateClass(m_class))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(AsString()));
    return v.toLongLong();
}

int TField::AsInteger() const
{
    // The 64-bit value is narrowed with a plain cast, so values outside int's range do not
    // survive.
    return int(AsLargeInt());
}

double TField::AsFloat() const
{
    const TDataSet &ds = *m_dataSet;
    if (!ds.Buffered() && m_class == FieldClass::TFloatField && ds.Active()) {
        if (ds.m_cur < 0)
            return 0;
        const quint32 phys = ds.m_order[size_t(ds.m_cur)];
        return ds.CellNull(phys, m_index) ? 0 : ds.CellAt(phys, m_index).d;
    }
    QVariant v = Value();
    if (v.isNull())
        return 0;
    if (IsText()) {
        const QString s = v.toString();
        return s.isEmpty() ? 0 : StrToFloat(s);
    }
    if (IsDateClass(m_class))
        return double(DateTimeToMs(v.toDateTime()) - DateTimeToMs(MakeDateTime(TimeBaseDate()))) / 86400000.0;
    return v.toDouble();
}

// Unlike CoerceToField, text that is no boolean word gives false instead of throwing.
bool TField::AsBoolean() const
{
    QVariant v = Value();
    if (v.isNull())
        return false;
    if (IsText()) {
        bool b = false;
        ParseBoolText(v.toString(), b);
        return b;
    }
    if (m_class == FieldClass::TFloatField)
        return v.toDouble() != 0;
    return v.toLongLong() != 0;
}

QDateTime TField::AsDateTime() const
{
    const TDataSet &ds = *m_dataSet;
    if (!ds.Buffered() && IsDateClass(m_class) && ds.Active()) {
        if (ds.m_cur < 0)
            return {};
        const quint32 phys = ds.m_order[size_t(ds.m_cur)];
        // Date fields store milliseconds, so the value is rebuilt with MsToDateTime. Number fields
        // have no date reading and throw below.
        return ds.CellNull(phys, m_index) ? QDateTime() : MsToDateTime(ds.CellAt(phys, m_index).i);
    }
    QVariant v = Value();
    if (v.isNull())
        return {};
    if (IsDateClass(m_class))
        return v.toDateTime();
    if (IsText()) {
        const QString s = v.toString();
        return s.isEmpty() ? QDateTime() : StrToDateTime(s);
    }
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(v.toString()));
}

QByteArray TField::AsBytes() const
{
    QVariant v = Value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    // Values that are not bytes go through their AsString text, encoded as UTF-8.
    return AsString().toUtf8();
}

QString TField::DisplayText() const
{
    return ValueDisplayText(m_class, Value());
}

// Works only in edit or insert state. Coercion may throw before the buffer is touched. m_modified
// makes the next CheckBrowseMode post instead of cancel, and the signal carries the field index.
void TField::SetValue(const QVariant &v)
{
    TDataSet &ds = *m_dataSet;
    ds.CheckEditable();
    ds.m_buffer[size_t(m_index)] = CoerceToField(m_class, v);
    ds.m_modified = true;
    ds.NotifyRecord(m_index);
}

// ---------------------------------------------------------------- TDataSet

TDataSet::TDataSet(QObject *parent) : QObject(parent) {}
TDataSet::~TDataSet() = default;

void TDataSet::CheckActive() const
{
    if (m_state == DataSetState::dsInactive)
        throw EDatabaseError(ClosedDataSetMessage());
}

void TDataSet::CheckEditable() const
{
    CheckActive();
    if (!Buffered())
        throw EDatabaseError(QStringLiteral("数据集不在编辑或插入状态"));
}

// Works only while the set is closed. Truncating to the declared count drops dynamic fields of an
// earlier load, so the new field's index is its position after the declared ones.
TField *TDataSet::AddField(FieldClass cls, const QString &name)
{
    if (Active())
        throw EDatabaseError(QStringLiteral("无法在打开的数据集上添加字段 %1").arg(name));
    // Declared fields come first; dynamic fields of an earlier result are dropped.
    m_fields.resize(size_t(m_declaredCount));
    auto f = std::make_unique<TField>(this, cls, name, m_declaredCount);
    f->m_declared = true;
    TField *raw = f.get();
    m_fields.push_back(std::move(f));
    ++m_declaredCount;
    return raw;
}

void TDataSet::ClearFields()
{
    // Closes first, because open rows are laid out by the current field list.
    Close();
    m_fields.clear();
    m_declaredCount = 0;
}

// Case-insensitive, first match wins. BeginLoad keeps dynamic names unique, so duplicates can only
// come from AddField.
TField *TDataSet::FindField(const QString &name) const
{
    for (const auto &f : m_fields)
        if (f->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

TField *TDataSet::FieldByName(const QString &name) const
{
    TField *f = FindField(name);
    if (!f)
        throw EDatabaseError(QStringLiteral("字段 '%1' 未找到").arg(name));
    return f;
}

// Frees all row storage, and shrink_to_fit gives the memory back. The cursor is reset to no row
// with Bof and Eof set. Fields stay. Signals fire only when the set was open, so closing a closed
// set is silent.
void TDataSet::Close()
{
    const bool wasActive = Active();
    m_cells.clear();
    m_cells.shrink_to_fit();
    m_nulls.clear();
    m_nulls.shrink_to_fit();
    m_text.clear();
    m_text.shrink_to_fit();
    m_wide.Clear();
    m_block = QArrayDataPointer<char16_t>();
    m_edited.clear();
    m_order.clear();
    m_order.shrink_to_fit();
    m_buffer.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    m_modified = false;
    m_sort.clear();
    if (wasActive) {
        SetState(DataSetState::dsInactive);
        NotifyChanged();
    }
}

void TDataSet::CreateDataSet()
{
    // With no columns, BeginLoad skips the check that every declared field appears in the result,
    // so this opens an empty set of the declared fields.
    BeginLoad({});
    EndLoad();
}

// With declared fields, each column feeds the field of its name, unmatched columns are ignored
// (map -1), and a declared field absent from a non-empty column list throws. Without declared
// fields, one field is made per column in order. Columns "id", "id" and "" become id, id_1 and
// Column2.
void TDataSet::BeginLoad(const std::vector<ResultColumn> &columns)
{
    Close();
    m_fields.resize(size_t(m_declaredCount));
    m_loadMap.assign(columns.size(), -1);
    if (m_declaredCount > 0) {
        for (size_t c = 0; c < columns.size(); ++c) {
            TField *f = FindField(columns[c].name);
            if (!f)
                continue;
            // The first result column of a name feeds the field; later ones of the same name do not.
            if (std::find(m_loadMap.begin(), m_loadMap.begin() + qsizetype(c), f->m_index) ==
                m_loadMap.begin() + qsizetype(c))
                m_loadMap[c] = f->m_index;
        }
        // An in-memory set (no result columns) is made of its declared fields alone.
        for (const auto &f : m_fields)
            if (!columns.empty() && std::find(m_loadMap.begin(), m_loadMap.end(), f->m_index) == m_loadMap.end())
                throw EDatabaseError(QStringLiteral("字段 '%1' 未找到").arg(f->m_name));
    } else {
        for (size_t c = 0; c < columns.size(); ++c) {
            QString name = columns[c].name;
            if (name.isEmpty())
                name = QStringLiteral("Column%1").arg(c);
            QString unique = name;
            for (int n = 1; FindField(unique); ++n)
                unique = name + u'_' + QString::number(n);
            m_fields.push_back(std::make_unique<TField>(this, columns[c].cls, unique, int(m_fields.size())));
            m_loadMap[c] = int(c);
        }
    }
    // The field class of each column is cached so the Load* calls switch on it directly. Ignored
    // columns keep a placeholder class that is never read, because their map is -1.
    m_loadClass.assign(columns.size(), FieldClass::TWideStringField);
    for (size_t c = 0; c < columns.size(); ++c)
        if (m_loadMap[c] >= 0)
            m_loadClass[c] = m_fields[size_t(m_loadMap[c])]->m_class;
    m_fieldCount = m_fields.size();
    // The number of 64-bit null words per row, at least one. For example, 64 fields need 1 word
    // and 65 need 2.
    m_nullWords = std::max<size_t>(1, (m_fieldCount + 63) / 64);
}

// Appends one row of cells and null words with every bit set, so each cell starts null. That is
// why LoadNull has nothing to do. Returns the new physical index.
quint32 TDataSet::NewPhysicalRow()
{
    const size_t rows = m_nulls.size() / m_nullWords;
    m_cells.resize(m_cells.size() + m_fieldCount);
    m_nulls.resize(m_nulls.size() + m_nullWords, ~quint64(0));
    return quint32(rows);
}

void TDataSet::LoadRowBegin()
{
    m_loadRow = NewPhysicalRow();
}

bool TDataSet::CellNull(quint32 phys, int field) const
{
    // The null flag of a field is bit field%64 of word field/64 in its row's words.
    return (m_nulls[phys * m_nullWords + size_t(field) / 64] >> (field % 64)) & 1;
}

void TDataSet::SetCellNull(quint32 phys, int field, bool isNull)
{
    quint64 &w = m_nulls[phys * m_nullWords + size_t(field) / 64];
    const quint64 bit = quint64(1) << (field % 64);
    w = isNull ? (w | bit) : (w & ~bit);
}

// Blob bytes are appended to m_text and addressed by a 32-bit offset, hence the size limit.
// Capacity at least doubles, with 4096 bytes of slack, so appending row by row does not reallocate
// each time.
quint32 TDataSet::AppendText(const char *data, int len)
{
    const size_t off = m_text.size();
    if (off + size_t(len) > 0xFFFFFFFFu)
        throw EDatabaseError(QStringLiteral("结果太大,无法装入内存"));
    if (m_text.capacity() < off + size_t(len))
        m_text.reserve(std::max(m_text.capacity() * 2, off + size_t(len) + 4096));
    m_text.resize(off + size_t(len));
    std::memcpy(m_text.data() + off, data, size_t(len));
    return quint32(off);
}

// Returns a write pointer at the current end without advancing size; the caller adds the units it
// used. Growing moves the data, so a pointer from an earlier Reserve is stale after a later one.
char16_t *TDataSet::WideBuffer::Reserve(size_t n)
{
    if (size + n > capacity) {
        const size_t grown = std::max(capacity * 2, size + n + 4096);
        auto bigger = std::make_unique_for_overwrite<char16_t[]>(grown);
        if (size)
            std::memcpy(bigger.get(), data.get(), size * sizeof(char16_t));
        data = std::move(bigger);
        capacity = grown;
    }
    return data.get() + size;
}

// Decodes into m_wide, and the cell keeps an offset and a unit length. EndLoad later moves m_wide
// into m_block, where CellText reads it.
void TDataSet::SetCellText(Cell &c, const char *utf8, int len)
{
    // UTF-16 never needs more units than UTF-8 has bytes.
    char16_t *d = m_wide.Reserve(size_t(len));
    qsizetype units = Utf8ToUtf16(utf8, size_t(len), d);
    if (units < 0) {
        // Not UTF-8: Qt's decoder replaces what cannot be read.
        const QString s = QString::fromUtf8(utf8, len);
        d = m_wide.Reserve(size_t(s.size()));
        std::memcpy(d, s.utf16(), size_t(s.size()) * sizeof(char16_t));
        units = s.size();
    }
    // Keeping the end at or below 0xFFFFFFF0 keeps every length below kEditedText, which marks
    // edited cells.
    if (m_wide.size + size_t(units) > 0xFFFFFFF0u)
        throw EDatabaseError(QStringLiteral("结果太大,无法装入内存"));
    c.s.off = quint32(m_wide.size);
    c.s.len = quint32(units);
    m_wide.size += size_t(units);
}

// Text changed after the load cannot go into the frozen shared block. The cell is marked with
// kEditedText and its text is kept in m_edited under the row and field key.
void TDataSet::SetCellEdited(quint32 phys, int field, const QString &text)
{
    Cell &c = CellAt(phys, field);
    c.s.off = 0;
    c.s.len = kEditedText;
    m_edited[EditedKey(phys, field)] = text;
}

void TDataSet::LoadNull(int column)
{
    (void)column; // rows start with every cell null
}

// Converts an integer result to the column's field class. Ignored columns return at once. Date
// fields stay null, and text fields get the decimal text. The null bit is cleared only after a
// value is stored.
void TDataSet::LoadInt(int column, qint64 v)
{
    const int f = m_loadMap[size_t(column)];
    if (f < 0)
        return;
    Cell &c = CellAt(m_loadRow, f);
    switch (m_loadClass[size_t(column)]) {
    case FieldClass::TIntegerField:
        c.i = v;
        break;
    case FieldClass::TBooleanField:
        c.i = v != 0;
        break;
    case FieldClass::TFloatField:
        c.d = double(v);
        break;
    case FieldClass::TDateTimeField:
    case FieldClass::TTimeField:
        return; // a number is no date-time; the cell stays null
    case FieldClass::TBlobField: {
        const QByteArray t = QByteArray::number(v);
        c.s.off = AppendText(t.constData(), int(t.size()));
        c.s.len = quint32(t.size());
        break;
    }
    default: {
        const QByteArray t = QByteArray::number(v);
        SetCellText(c, t.constData(), int(t.size()));
    }
    }
    SetCellNull(m_loadRow, f, false);
}

void TDataSet::LoadDouble(int column, double v)
{
    const int f = m_loadMap[size_t(column)];
    if (f < 0)
        return;
    Cell &c = CellAt(m_loadRow, f);
    switch (m_loadClass[size_t(column)]) {
    case FieldClass::TFloatField:
        c.d = v;
        break;
    case FieldClass::TIntegerField:
        // Rounds half away from zero: 2.5 is stored as 3.
        c.i = std::llround(v);
        break;
    case FieldClass::TBooleanField:
        c.i = v != 0;
        break;
    case FieldClass::TDateTimeField:
    case FieldClass::TTimeField:
        return;
    case FieldClass::TBlobField: {
        const QByteArray t = FloatToStr(v).toLatin1();
        c.s.off = AppendText(t.constData(), int(t.size()));
        c.s.len = quint32(t.size());
        break;
    }
    default: {
        // FloatToStr's text is taken as Latin-1 bytes before decoding, which suffices for number
        // text.
        const QByteArray t = FloatToStr(v).toLatin1();
        SetCellText(c, t.constData(), int(t.size()));
    }
    }
    SetCellNull(m_loadRow, f, false);
}

// Parses text into the column's field class. Text that does not parse leaves the cell null instead
// of throwing, so one bad value does not stop the load.
void TDataSet::LoadText(int column, const char *utf8, int len)
{
    const int f = m_loadMap[size_t(column)];
    if (f < 0)
        return;
    Cell &c = CellAt(m_loadRow, f);
    switch (m_loadClass[size_t(column)]) {
    case FieldClass::TIntegerField: {
        long long v = 0;
        const auto r = std::from_chars(utf8, utf8 + len, v);
        // An integer field takes the whole text as a decimal number, else a boolean word: "42"
        // gives 42, "true" gives 1, and "4x" stays null.
        if (r.ec == std::errc() && r.ptr == utf8 + len && len > 0) {
            c.i = v;
        } else {
            bool b;
            if (!ParseBoolText(QString::fromUtf8(utf8, len), b))
                return;
            c.i = b;
        }
        break;
    }
    case FieldClass::TBooleanField: {
        bool b;
        if (!ParseBoolText(QString::fromUtf8(utf8, len), b))
            return;
        c.i = b;
        break;
    }
    case FieldClass::TFloatField: {
        double v = 0;
        const auto r = std::from_chars(utf8, utf8 + len, v);
        if (r.ec != std::errc() || r.ptr != utf8 + len || len == 0) {
            // Forms from_chars does not take ("+1", " 1"), as the C library reads them.
            char *end = nullptr;
            v = std::strtod(utf8, &end);
            if (end != utf8 + len || len == 0)
                return;
        }
        c.d = v;
        break;
    }
    case FieldClass::TDateTimeField:
    case FieldClass::TTimeField: {
        qint64 ms;
        // Text that ParseDateTimeMs cannot read leaves the cell null.
        if (!ParseDateTimeMs(utf8, len, ms))
            return;
        c.i = ms;
        break;
    }
    case FieldClass::TBlobField:
        c.s.off = AppendText(utf8, len);
        c.s.len = quint32(len);
        break;
    default:
        SetCellText(c, utf8, len);
    }
    SetCellNull(m_loadRow, f, false);
}

// A blob result for a number, boolean or date field is parsed like text, so it follows LoadText's
// rules.
void TDataSet::LoadBlob(int column, const char *data, int len)
{
    const int f = m_loadMap[size_t(column)];
    if (f < 0)
        return;
    const FieldClass cls = m_loadClass[size_t(column)];
    if (!IsTextClass(cls) && cls != FieldClass::TBlobField) {
        LoadText(column, data, len);
        return;
    }
    Cell &c = CellAt(m_loadRow, f);
    if (cls == FieldClass::TBlobField) {
        c.s.off = AppendText(data, len);
        c.s.len = quint32(len);
    } else {
        SetCellText(c, data, len);
    }
    SetCellNull(m_loadRow, f, false);
}

void TDataSet::LoadRowEnd()
{
    // Only here does the row join the visible order. A row begun without LoadRowEnd takes storage
    // but is never shown.
    m_order.push_back(m_loadRow);
}

// Copies the decoded text into one Qt array block so CellText can hand out QStrings that share it.
// The cursor goes to the first row, or to none when there are no rows, and the set opens in browse
// state.
void TDataSet::EndLoad()
{
    m_loadMap.clear();
    m_loadClass.clear();
    if (m_wide.size) {
        auto [header, data] = QTypedArrayData<char16_t>::allocate(qsizetype(m_wide.size));
        if (!header)
            throw EDatabaseError(QStringLiteral("结果太大,无法装入内存"));
        std::memcpy(data, m_wide.data.get(), m_wide.size * sizeof(char16_t));
        m_block = QArrayDataPointer<char16_t>(header, data, qsizetype(m_wide.size));
    }
    m_wide.Clear();
    m_cur = m_order.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_order.empty();
    SetState(DataSetState::dsBrowse);
    NotifyChanged();
}

void TDataSet::AbortLoad()
{
    // Drops a partly loaded result. Close then frees the rows loaded so far.
    m_loadMap.clear();
    Close();
}

// Integers within int's range come back as int, others as qint64. For example, 5 gives an int and
// 5000000000 gives a qint64.
QVariant TDataSet::CellValue(quint32 phys, int field) const
{
    if (CellNull(phys, field))
        return {};
    const Cell &c = CellAt(phys, field);
    switch (m_fields[size_t(field)]->m_class) {
    case FieldClass::TIntegerField:
        if (c.i >= INT_MIN && c.i <= INT_MAX)
            return QVariant(int(c.i));
        return QVariant(c.i);
    case FieldClass::TBooleanField:
        return QVariant(c.i != 0);
    case FieldClass::TFloatField:
        return QVariant(c.d);
    case FieldClass::TDateTimeField:
    case FieldClass::TTimeField:
        return QVariant(MsToDateTime(c.i));
    case FieldClass::TBlobField:
        return QVariant(QByteArray(m_text.data() + c.s.off, int(c.s.len)));
    default:
        return QVariant(CellText(phys, field));
    }
}

// Edited cells are looked up in m_edited. Empty text returns an empty but non-null QString, so an
// empty value stays distinct from null.
QString TDataSet::CellText(quint32 phys, int field) const
{
    if (CellNull(phys, field))
        return {};
    const Cell &c = CellAt(phys, field);
    if (c.s.len == kEditedText)
        return m_edited.at(EditedKey(phys, field));
    if (c.s.len == 0)
        return QString(QLatin1String(""));
    // A view into the shared block: one more reference, no copy.
    m_block.d_ptr()->ref();
    return QString(QStringPrivate(m_block.d_ptr(), const_cast<char16_t *>(m_block.data()) + c.s.off, qsizetype(c.s.len)));
}

// Used by Post. Null only sets the bit. Text always goes to m_edited, even for a new row. Blob
// bytes are appended to m_text, and the old bytes stay there until Close.
void TDataSet::StoreValue(quint32 phys, int field, const QVariant &v)
{
    if (v.isNull()) {
        SetCellNull(phys, field, true);
        return;
    }
    Cell &c = CellAt(phys, field);
    switch (m_fields[size_t(field)]->m_class) {
    case FieldClass::TIntegerField:
    case FieldClass::TBooleanField:
        c.i = v.toLongLong();
        break;
    case FieldClass::TFloatField:
        c.d = v.toDouble();
        break;
    case FieldClass::TDateTimeField:
    case FieldClass::TTimeField:
        c.i = DateTimeToMs(v.toDateTime());
        break;
    case FieldClass::TBlobField: {
        const QByteArray b = v.toByteArray();
        c.s.off = AppendText(b.constData(), int(b.size()));
        c.s.len = quint32(b.size());
        break;
    }
    default:
        SetCellEdited(phys, field, v.toString());
    }
    SetCellNull(phys, field, false);
}

int TDataSet::RecordCount() const
{
    CheckActive();
    // Counts visible rows in m_order, so deleted rows are not included.
    return int(m_order.size());
}

int TDataSet::RecNo() const
{
    CheckActive();
    // One-based, and 0 when there is no current row.
    return m_cur + 1;
}

int TDataSet::CurrentRow() const
{
    return Active() ? m_cur : -1;
}

// Any pending edit is posted or dropped first. The target is clamped, so 0 goes to the first row
// and a number past the end goes to the last. On an empty set nothing changes.
void TDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    if (m_order.empty())
        return;
    const int target = std::clamp(recNo, 1, int(m_order.size())) - 1;
    m_bof = m_eof = false;
    if (target != m_cur) {
        m_cur = target;
        NotifyCurrent();
    }
}

// Bof is set, and Eof only when the set is empty.
void TDataSet::First()
{
    CheckBrowseMode();
    const int old = m_cur;
    m_cur = m_order.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_order.empty();
    if (old != m_cur)
        NotifyCurrent();
}

void TDataSet::Last()
{
    CheckBrowseMode();
    const int old = m_cur;
    // An empty set leaves the cursor at -1.
    m_cur = int(m_order.size()) - 1;
    m_eof = true;
    m_bof = m_order.empty();
    if (old != m_cur)
        NotifyCurrent();
}

void TDataSet::Next()
{
    CheckBrowseMode();
    if (m_cur + 1 < int(m_order.size())) {
        ++m_cur;
        m_bof = m_eof = false;
        NotifyCurrent();
    } else {
        // At the last row the cursor stays and Eof is set, so a loop of "while not Eof: use row,
        // Next" handles the last row and then ends.
        m_eof = true;
    }
}

void TDataSet::Prior()
{
    CheckBrowseMode();
    if (m_cur > 0) {
        --m_cur;
        m_bof = m_eof = false;
        NotifyCurrent();
    } else {
        m_bof = true;
    }
}

// Moves one row at a time, so every step may signal CurrentChanged.
void TDataSet::MoveBy(int distance)
{
    for (; distance > 0; --distance)
        Next();
    for (; distance < 0; ++distance)
        Prior();
}

bool TDataSet::Eof() const
{
    CheckActive();
    return m_eof;
}

bool TDataSet::Bof() const
{
    CheckActive();
    return m_bof;
}

// Linear search in display order. The value is coerced to the field's class, and a value that
// cannot be coerced gives false, while an unknown field name throws. A null value finds the first
// null cell. Integers and dates compare stored numbers, floats compare exactly, and texts compare
// case-sensitively. On failure the cursor does not move.
bool TDataSet::Locate(const QString &fieldName, const QVariant &value)
{
    CheckBrowseMode();
    TField *f = FieldByName(fieldName);
    QVariant target;
    try {
        target = CoerceToField(f->m_class, value);
    } catch (const EConvertError &) {
        return false;
    }
    const int idx = f->m_index;
    for (size_t r = 0; r < m_order.size(); ++r) {
        const quint32 phys = m_order[r];
        const bool isNull = CellNull(phys, idx);
        bool match;
        if (target.isNull())
            match = isNull;
        else if (isNull)
            match = false;
        else if (IsIntClass(f->m_class) || IsDateClass(f->m_class))
            match = CellAt(phys, idx).i == (IsDateClass(f->m_class) ? DateTimeToMs(target.toDateTime()) : target.toLongLong());
        else if (f->m_class == FieldClass::TFloatField)
            match = CellAt(phys, idx).d == target.toDouble();
        else
            match = CellValue(phys, idx) == target;
        if (match) {
            m_bof = m_eof = false;
            if (int(r) != m_cur) {
                m_cur = int(r);
                NotifyCurrent();
            }
            return true;
        }
    }
    return false;
}

void TDataSet::LoadBuffer(bool fromRow)
{
    // One slot per field, all null for an insert.
    m_buffer.assign(m_fields.size(), QVariant());
    if (fromRow && m_cur >= 0) {
        const quint32 phys = m_order[size_t(m_cur)];
        for (size_t f = 0; f < m_fields.size(); ++f)
            m_buffer[f] = CellValue(phys, int(f));
    }
}

// Does nothing if a buffer is already open. On an empty set, editing turns into appending a new
// row.
void TDataSet::Edit()
{
    CheckActive();
    if (Buffered())
        return;
    if (m_order.empty()) {
        Append();
        return;
    }
    LoadBuffer(true);
    m_modified = false;
    SetState(DataSetState::dsEdit);
}

void TDataSet::Append()
{
    CheckActive();
    CheckBrowseMode();
    // Remembers the cursor so Cancel can return to it. CheckBrowseMode has already posted or
    // dropped any edit in progress. Field -1 signals that the whole record changed.
    m_insertReturn = m_cur;
    LoadBuffer(false);
    m_modified = false;
    SetState(DataSetState::dsInsert);
    NotifyRecord(-1);
}

void TDataSet::Post()
{
    CheckActive();
    if (!Buffered())
        return;
    // UpdatingRecord is emitted first so listeners can push pending input into the buffer before
    // it is stored.
    UpdateRecord();
    if (m_state == DataSetState::dsInsert) {
        // A new row is always added at the end of m_order, whatever the sort, and becomes current.
        const quint32 phys = NewPhysicalRow();
        for (size_t f = 0; f < m_fields.size(); ++f)
            StoreValue(phys, int(f), m_buffer[f]);
        m_order.push_back(phys);
        m_cur = int(m_order.size()) - 1;
        m_bof = m_eof = false;
        m_buffer.clear();
        m_modified = false;
        SetState(DataSetState::dsBrowse);
        NotifyChanged();
    } else {
        // An edit is written back into the row's existing physical cells.
        const quint32 phys = m_order[size_t(m_cur)];
        for (size_t f = 0; f < m_fields.size(); ++f)
            StoreValue(phys, int(f), m_buffer[f]);
        m_buffer.clear();
        m_modified = false;
        SetState(DataSetState::dsBrowse);
        NotifyRecord(-1);
    }
}

void TDataSet::Cancel()
{
    CheckActive();
    if (!Buffered())
        return;
    const bool wasInsert = m_state == DataSetState::dsInsert;
    m_buffer.clear();
    m_modified = false;
    if (wasInsert)
        m_cur = std::min(m_insertReturn, int(m_order.size()) - 1);
    SetState(DataSetState::dsBrowse);
    NotifyRecord(-1);
}

// In insert state this cancels the new row. In edit state the edit is dropped and the row is then
// deleted. Only m_order loses the row; its storage stays until Close. The cursor keeps its index,
// or moves back one when the last row was deleted: deleting the third of three rows leaves the
// second current.
void TDataSet::Delete()
{
    CheckActive();
    if (m_state == DataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (m_state == DataSetState::dsEdit)
        Cancel();
    if (m_order.empty() || m_cur < 0)
        throw EDatabaseError(QStringLiteral("无法对空数据集执行此操作"));
    m_order.erase(m_order.begin() + m_cur);
    if (m_cur >= int(m_order.size()))
        m_cur = int(m_order.size()) - 1;
    m_bof = m_cur <= 0;
    m_eof = m_order.empty();
    NotifyChanged();
}

void TDataSet::UpdateRecord()
{
    if (Buffered())
        Q_EMIT UpdatingRecord();
}

// Called at the start of every move and sort, so leaving a row posts a modified buffer and drops
// an unmodified one.
void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (!Buffered())
        return;
    UpdateRecord();
    if (m_modified)
        Post();
    else
        Cancel();
}

// The sort string takes the form "name DESC, [id]", with brackets removed and ASC or DESC
// optional. Every item is checked before m_sort changes, so a bad string throws and leaves the
// sort as it was.
void TDataSet::SetSort(const QString &sort)
{
    CheckActive();
    CheckBrowseMode();
    // Validate before changing anything.
    for (const QString &item : sort.split(u',', Qt::SkipEmptyParts)) {
        QStringList words = item.simplified().split(u' ');
        if (words.isEmpty() || words[0].isEmpty())
            continue;
        FieldByName(words[0].remove(u'[').remove(u']'));
        if (words.size() > 2 || (words.size() == 2 && words[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0 &&
                                 words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) != 0))
            throw EDatabaseError(QStringLiteral("排序字符串无效: %1").arg(sort));
    }
    m_sort = sort;
    ApplySort();
}

void TDataSet::ApplySort()
{
    // The current row is remembered by physical index so it stays current after the reorder.
    const quint32 current = m_cur >= 0 ? m_order[size_t(m_cur)] : 0;
    struct Key {
        int field;
        bool desc;
    };
    std::vector<Key> keys;
    for (const QString &item : m_sort.split(u',', Qt::SkipEmptyParts)) {
        QStringList words = item.simplified().split(u' ');
        if (words.isEmpty() || words[0].isEmpty())
            continue;
        TField *f = FieldByName(words[0].remove(u'[').remove(u']'));
        keys.push_back({f->m_index, words.size() == 2 && words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    if (keys.empty()) {
        // The loaded order is the physical order.
        std::sort(m_order.begin(), m_order.end());
    } else {
        // Texts are decoded once, not at every comparison.
        std::vector<std::vector<QString>> texts(keys.size());
        // Texts are indexed by physical row, so the vector also covers rows that are not visible.
        const size_t physRows = m_fieldCount ? m_cells.size() / m_fieldCount : 0;
        for (size_t k = 0; k < keys.size(); ++k)
            if (m_fields[size_t(keys[k].field)]->IsText())
                texts[k].resize(physRows);
        for (quint32 phys : m_order)
            for (size_t k = 0; k < keys.size(); ++k)
                if (!texts[k].empty())
                    texts[k][phys] = CellText(phys, keys[k].field);
        // A stable sort keeps the previous order among ties. Nulls come first ascending and last
        // descending, text compares case-insensitively and blobs all compare equal.
        std::stable_sort(m_order.begin(), m_order.end(), [&](quint32 a, quint32 b) {
            for (size_t k = 0; k < keys.size(); ++k) {
                const int f = keys[k].field;
                const bool na = CellNull(a, f), nb = CellNull(b, f);
                int cmp;
                if (na || nb) {
                    cmp = na == nb ? 0 : (na ? -1 : 1);
                } else if (!texts[k].empty()) {
                    cmp = texts[k][a].compare(texts[k][b], Qt::CaseInsensitive);
                } else if (m_fields[size_t(f)]->m_class == FieldClass::TFloatField) {
                    const double x = CellAt(a, f).d, y = CellAt(b, f).d;
                    cmp = x < y ? -1 : (x > y ? 1 : 0);
                } else if (m_fields[size_t(f)]->m_class == FieldClass::TBlobField) {
                    cmp = 0;
                } else {
                    const qint64 x = CellAt(a, f).i, y = CellAt(b, f).i;
                    cmp = x < y ? -1 : (x > y ? 1 : 0);
                }
                if (cmp != 0)
                    return keys[k].desc ? cmp > 0 : cmp < 0;
            }
            return false;
        });
    }
    if (m_cur >= 0)
        m_cur = int(std::find(m_order.begin(), m_order.end(), current) - m_order.begin());
    NotifyChanged();
}

void TDataSet::DisableControls()
{
    // A nesting counter; each DisableControls needs a matching EnableControls.
    ++m_disableCount;
}

void TDataSet::EnableControls()
{
    // When the last disable is released, DataSetChanged is emitted once, whether or not a change
    // was pending. State, current-row and record signals dropped while disabled are not replayed.
    if (m_disableCount > 0 && --m_disableCount == 0) {
        m_pendingNotify = false;
        Q_EMIT DataSetChanged();
    }
}

// row is a display index. The row being edited shows its buffer, so views see unsaved edits. An
// inserted row is not visible until Post.
QVariant TDataSet::ValueAt(int row, int field) const
{
    if (!Active() || row < 0 || row >= int(m_order.size()) || field < 0 || field >= int(m_fieldCount))
        return {};
    if (m_state == DataSetState::dsEdit && row == m_cur)
        return m_buffer[size_t(field)];
    return CellValue(m_order[size_t(row)], field);
}

// The stored value of the current row, ignoring the edit buffer. It is null during an insert.
QVariant TDataSet::OldValue(int field) const
{
    if (m_state == DataSetState::dsInsert || !Active() || m_cur < 0 || m_cur >= int(m_order.size()) || field < 0 ||
        field >= int(m_fieldCount))
        return {};
    return CellValue(m_order[size_t(m_cur)], field);
}

QString TDataSet::DisplayTextAt(int row, int field) const
{
    if (field < 0 || field >= int(m_fields.size()))
        return {};
    return ValueDisplayText(m_fields[size_t(field)]->m_class, ValueAt(row, field));
}

// An estimate: edited texts are counted at a fixed size per entry, not by their length.
qint64 TDataSet::MemoryUsage() const
{
    return qint64(m_cells.capacity() * sizeof(Cell) + m_nulls.capacity() * sizeof(quint64) +
                  m_text.capacity() + size_t(m_block.size) * sizeof(char16_t) + m_order.capacity() * sizeof(quint32) +
                  m_edited.size() * (sizeof(QString) + 32));
}

void TDataSet::SetState(DataSetState s)
{
    // Signals only on a real change of state.
    if (m_state == s)
        return;
    m_state = s;
    if (!ControlsDisabled())
        Q_EMIT StateChanged();
}

void TDataSet::NotifyChanged()
{
    if (ControlsDisabled())
        m_pendingNotify = true;
    else
        Q_EMIT DataSetChanged();
}

void TDataSet::NotifyCurrent()
{
    if (!ControlsDisabled())
        Q_EMIT CurrentChanged();
}

void TDataSet::NotifyRecord(int field)
{
    if (!ControlsDisabled())
        Q_EMIT RecordChanged(field);
}
