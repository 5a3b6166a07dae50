#pragma once
// The designer's page: the bands of one template page stacked under their title strips,
// the objects on them, a grid to snap to. Objects are selected, moved and resized with
// the mouse (handles) or the keyboard (arrows move, Shift+arrows resize, by one grid
// step); a band's height is dragged at its lower edge. Fields dropped on a band become
// text objects. The view edits the page in place and tells the designer when an edit
// starts and ends, so that each edit becomes one undo step.
#include "reports/ReportTemplate.h"
#include <QWidget>

struct TDesignSelection {
    int band = -1;   // -1: the page itself
    int object = -1; // -1: the band itself
    bool operator==(const TDesignSelection &) const = default;
};

class TDesignPageView : public QWidget {
    Q_OBJECT
public:
    static constexpr double GridMm = 1.0;   // snap step
    static constexpr int TitleHeight = 16;  // pixels of a band's title strip

    explicit TDesignPageView(QWidget *parent = nullptr);

    void SetTemplate(TReportTemplate *tpl, int pageIndex);
    TRptPage &Page() const { return m_tpl->pages[m_pageIndex]; }
    bool HasPage() const { return m_tpl && m_pageIndex >= 0 && m_pageIndex < m_tpl->pages.size(); }

    TDesignSelection Selection() const { return m_sel; }
    void SetSelection(TDesignSelection sel);
    TRptObject *SelectedObject() const;

    double Scale() const { return m_scale; } // pixels per millimetre
    void SetScale(double scale);
    // Widget rectangles of a band's area (below its title strip) and of an object.
    QRectF BandArea(int band) const;
    QRectF BandTitle(int band) const;
    QRectF ObjectRect(int band, int object) const;
    // The band whose title or area holds the point; -1 when none.
    int BandAt(QPointF pos) const;
    // Millimetres inside a band's area for a widget point.
    QPointF ToBandMm(int band, QPointF pos) const;
    void Relayout();

Q_SIGNALS:
    void SelectionChanged();
    void EditStarted();
    void EditFinished(const QString &label);
    void Changed();
    void DeleteRequested();
    void FieldDropped(int band, QPointF mm, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    enum class Mode { None, Move, Resize, BandHeight };
    QRectF PaperRect() const;
    QList<QRectF> Handles(const QRectF &r) const;
    int HandleAt(QPointF pos) const;
    void DrawObject(QPainter &p, const TRptObject &o, const QRectF &r) const;
    static double Snap(double mm);

    TReportTemplate *m_tpl = nullptr;
    int m_pageIndex = 0;
    TDesignSelection m_sel;
    double m_scale = 3.78;
    Mode m_mode = Mode::None;
    int m_handle = -1;
    QPointF m_pressPos;
    QRectF m_pressRect; // mm, of the object or (height only) of the band at the press
};

// The title of a band kind as the designer shows it.
QString BandKindTitle(TRptBandKind kind);
