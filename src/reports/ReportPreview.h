#pragma once
// The modal preview of a report wrapper's loaded template over its linked data sets.
#include "ui/a.h"

class TRep;

class TPreviewFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TPreviewFrm(QWidget *parent = nullptr);
};

void ShowReportPreview(TRep &rep);
