/*
 * Lets the user tick which compounds count and reports the unticked ones by name. The constructor
 * builds the whole dialog and turns the excluded names into check states; from then on those check
 * states are the only record of the choice, changed row by row or all at once. OK reads them back
 * through Excluded() and sends them with ExclusionChosen, while Cancel closes without sending
 * anything.
 */
#include "results/ui/CandidateListForm.h"

#include "common/DisplayFont.h"
#include "common/ui/TwipsGeometry.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

const QSizeF ClientSize(3600, 5400);
const QRectF CaptionTwips(120, 60, 3360, 480);
const QRectF ListTwips(120, 600, 3360, 3540);
// To count only a few compounds, untick all and tick those back.
const QRectF CheckAllTwips(120, 4230, 1620, 435);
// The right column keeps the left one's margin of 120: 1860 + 1620 = 3480, which is 120 short of
// the client width.
const QRectF UncheckAllTwips(1860, 4230, 1620, 435);
const QRectF OkTwips(1245, 4800, 1035, 435);
const QRectF CancelTwips(2400, 4800, 1080, 435);

}  // namespace

CandidateListForm::CandidateListForm(const QStringList& candidates, const QStringList& excluded, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("CandidateListForm"));
    setWindowTitle(QStringLiteral("除外する化合物"));
    setFont(DisplayFont(9.75));
    FixSizeInTwips(this, ClientSize);

    auto* caption = new QLabel(QStringLiteral("ﾁｪｯｸを外した化合物は全成分の計算に含めません"), this);
    caption->setWordWrap(true);
    PlaceInTwips(caption, CaptionTwips);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("CandidateList"));
    PlaceInTwips(list_, ListTwips);
    for (const QString& name : candidates) {
        auto* item = new QListWidgetItem(name, list_);
        // These flags replace the default ones, so a row can be ticked but neither selected nor
        // edited.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // An excluded name that is not among the candidates gets no row, so Excluded() no longer
        // returns it.
        item->setCheckState(excluded.contains(name) ? Qt::Unchecked : Qt::Checked);
    }

    checkAllButton_ = new QPushButton(QStringLiteral("すべて含める(&A)"), this);
    checkAllButton_->setObjectName(QStringLiteral("CheckAllButton"));
    PlaceInTwips(checkAllButton_, CheckAllTwips);
    uncheckAllButton_ = new QPushButton(QStringLiteral("すべて外す(&N)"), this);
    uncheckAllButton_->setObjectName(QStringLiteral("UncheckAllButton"));
    PlaceInTwips(uncheckAllButton_, UncheckAllTwips);
    const auto checkAll = [this](Qt::CheckState state) {
        for (int i = 0; i < list_->count(); ++i)
            list_->item(i)->setCheckState(state);
    };
    connect(checkAllButton_, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Checked); });
    connect(uncheckAllButton_, &QPushButton::clicked, this, [checkAll] { checkAll(Qt::Unchecked); });

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OkButton"));
    PlaceInTwips(okButton_, OkTwips);
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancelButton_->setObjectName(QStringLiteral("CancelButton"));
    PlaceInTwips(cancelButton_, CancelTwips);

    connect(okButton_, &QPushButton::clicked, this, [this] {
        emit ExclusionChosen(Excluded());
        accept();
    });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// Names come in list order: with candidates A, B, C and only B unticked the result is B; with
// every box ticked it is empty.
QStringList CandidateListForm::Excluded() const
{
    QStringList names;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->checkState() != Qt::Checked)
            names << list_->item(i)->text();
    return names;
}
