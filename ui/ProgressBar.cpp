/*
 * Passes a share straight to the image's fill, with no smoothing here.
 */
#include "ui/ProgressBar.h"

#include "engine/ui/Image.h"

namespace CodeBase::UI {

void ProgressBar::SetProgress(float normalizedProgress)
{
    if (Engine::Image* image = ProgressImage.Get())
        image->SetFillAmount(normalizedProgress);
}

} // namespace CodeBase::UI
