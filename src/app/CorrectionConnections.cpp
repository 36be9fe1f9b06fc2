/*
 * Builds the image-correction controller together with its window engine and the neighbours that
 * answer its questions, and installs it as the correction service. Each copy the controller
 * reports as saved runs through TakeCopyIntoTray, which removes the source from the tray and
 * brings the copy in.
 */
#include "app/CorrectionConnections.h"

#include "browser/imagelist/ImageListTool.h"
#include "browser/imagelist/ImageListView.h"
#include "pdfedit/mendora/MendoraControler.h"
#include "pdfedit/mendora/MendoraEngine.h"
#include "pdfedit/mendora/MendoraNeighbours.h"
#include "pictureview/mfpPicViewManage.h"

#include <memory>

namespace core {
namespace {

class ProgramCorrectionNeighbours : public pdfedit::MendoraNeighbours {
public:
    bool isColorCorrectAvailableByPicData(platform::PicData& record) override
    {
        return pictureview::mfpPicViewManage::shared().isColorCorrectAvailableByPicData(&record);
    }
    QString selectedTrayPicture() const override
    {
        auto* tray = browser::ImageListView::sharedImageListView();
        return tray ? tray->selectedImagePath() : QString();
    }
};

// The source leaves the tray and loses its check mark; the copy comes in at its place.
void TakeCopyIntoTray(const QString& source, const QString& copy)
{
    int position = -1;
    auto* tool = browser::ImageListTool::sharedImageListTool();
    if (tool && !source.isEmpty()) {
        // The map carries data both ways: the path goes in, and the freed position is read back
        // from it, or -1 if the tool left none.
        QVariantMap request {{QStringLiteral("path"), source}};
        tool->clearListViewItemAction(&request);
        position = request.value(QStringLiteral("prepareInsertion"), -1).toInt();
    }
    auto* tray = browser::ImageListView::sharedImageListView();
    if (tray)
        tray->setDropDest(position, false);
    pictureview::mfpPicViewManage::shared().mRefreshAfterColorCorrection(copy);
    // Put back after the refresh, so that later pictures are not inserted at this position.
    if (tray)
        tray->setDropDest(-1, true);
}

// The controller holds on to the two members above it, so they must be declared first: they are
// then built before it and destroyed after it.
struct Correction {
    pdfedit::MendoraWindowEngine engine;
    ProgramCorrectionNeighbours neighbours;
    pdfedit::MendoraControler controller {engine, neighbours};
};

std::unique_ptr<Correction> gCorrection;

} // namespace

void ConnectCorrection()
{
    gCorrection = std::make_unique<Correction>();
    QObject::connect(&gCorrection->controller, &pdfedit::MendoraControler::copySaved, TakeCopyIntoTray);
    pdfedit::CorrectionRunService::install(&gCorrection->controller);
}

void DisconnectCorrection()
{
    // Uninstalled first, so that the service never points at a destroyed controller.
    pdfedit::CorrectionRunService::install(nullptr);
    gCorrection.reset();
}

} // namespace core
