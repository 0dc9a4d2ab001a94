#include "platform/ui/UiPictureFrames.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QTimer>

namespace {

// Watches one picture: paints it from the frame of its size when there is one, and otherwise lets it
// paint itself and keeps that frame once the paint is over (a widget cannot be rendered inside its
// own paint). Anything that changes the look beyond size and text starts a new set of frames.
class PictureFrames : public QObject {
public:
    explicit PictureFrames(QLabel* picture)
        : QObject(picture)
        , picture_(picture)
    {
        picture->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            return !rendering_ && PaintKeptFrame();
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::DynamicPropertyChange:
            ++look_;
            return false;
        default:
            return false;
        }
    }

private:
    QString Key() const
    {
        return QStringLiteral("picture %1 %2 %3x%4@%5 %6")
            .arg(reinterpret_cast<quintptr>(this))
            .arg(look_)
            .arg(picture_->width())
            .arg(picture_->height())
            .arg(picture_->devicePixelRatioF())
            .arg(picture_->text());
    }

    bool PaintKeptFrame()
    {
        QPixmap frame;
        if (!QPixmapCache::find(Key(), &frame)) {
            if (!keepQueued_) {
                keepQueued_ = true;
                QTimer::singleShot(0, this, [this] { KeepFrame(); });
            }
            return false;
        }
        QPainter painter(picture_);
        painter.drawPixmap(0, 0, frame);
        return true;
    }

    void KeepFrame()
    {
        keepQueued_ = false;
        if (!picture_->isVisible())
            return;
        const qreal ratio = picture_->devicePixelRatioF();
        QPixmap frame(picture_->size() * ratio);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        rendering_ = true;
        picture_->render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        rendering_ = false;
        QPixmapCache::insert(Key(), frame);
    }

    QLabel* picture_;
    int look_ = 0;
    bool rendering_ = false;
    bool keepQueued_ = false;
};

}  // namespace

namespace uiimpl {

void KeepPictureFrames(QWidget* picture)
{
    if (auto* label = qobject_cast<QLabel*>(picture))
        new PictureFrames(label);
}

}  // namespace uiimpl
