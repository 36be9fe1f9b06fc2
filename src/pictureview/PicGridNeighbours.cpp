#include "pictureview/PicGridNeighbours.h"

namespace pictureview {

namespace {

PicGridNeighbours* s_installed = nullptr;

} // namespace

PicGridNeighbours& PicGridNeighbours::shared()
{
    static PicGridNeighbours placeholder;
    return s_installed ? *s_installed : placeholder;
}

void PicGridNeighbours::install(PicGridNeighbours* neighbours)
{
    s_installed = neighbours;
}

} // namespace pictureview
