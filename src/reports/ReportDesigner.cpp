#include "reports/ReportDesigner.h"
#include "platform/Modal.h"

TDesignerFrm::TDesignerFrm(TRep &rep, QWidget *parent) : TaFrm(parent), m_rep(rep)
{
    setObjectName(QStringLiteral("DesignerFrm"));
    setWindowTitle(QStringLiteral("设计"));
}

void RunReportDesigner(TRep &rep)
{
    TDesignerFrm form(rep);
    Modal::Exec(&form);
}
