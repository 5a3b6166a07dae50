#include "reports/ReportPreview.h"
#include "platform/Modal.h"

TPreviewFrm::TPreviewFrm(QWidget *parent) : TaFrm(parent)
{
    setObjectName(QStringLiteral("PreviewFrm"));
    setWindowTitle(QStringLiteral("预览"));
}

void ShowReportPreview(TRep &)
{
    TPreviewFrm form;
    Modal::Exec(&form);
}
