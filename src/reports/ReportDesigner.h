#pragma once
// The modal designer on a report wrapper's report object; its open, save and save-as
// commands are the wrapper's.
#include "ui/a.h"

class TRep;

class TDesignerFrm : public TaFrm {
    Q_OBJECT
public:
    explicit TDesignerFrm(TRep &rep, QWidget *parent = nullptr);

private:
    TRep &m_rep;
};

void RunReportDesigner(TRep &rep);
