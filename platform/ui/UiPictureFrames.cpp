#include "platform/ui/UiPictureFrames.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace {

// Watches one picture: paints it from the frame of its size when there is one. A picture on the screen
// keeps the frame of a new size as it is resized, before it paints at that size; a picture that has
// no frame when it paints (its first show, a new text or look) paints itself and keeps that frame
// once the paint is over (a widget cannot be rendered inside its own paint).
// The picture paints its own background, as Qt would: a kept frame holds it, and Qt's painting of it
// beneath the frame would cost more than the frame.
class PictureFrames : public QObject {
public:
    explicit PictureFrames(QLabel* picture)
        : QObject(picture)
        , picture_(picture)
    {
        picture->setAttribute(Qt::WA_NoSystemBackground);
        picture->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            if (!rendering_ && PaintKeptFrame())
                return true;
            PaintBackground(static_cast<QPaintEvent*>(event)->region());
            return false;
        case QEvent::Resize:
            KeepFrame();
            return false;
        case QEvent::StyleChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::EnabledChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::DynamicPropertyChange:
            ForgetFrames();
            return false;
        default:
            return false;
        }
    }

private:
    // The frames kept are those of one text at one pixel ratio.
    void ForgetFramesOfAnotherText()
    {
        if (picture_->text() != text_ || picture_->devicePixelRatioF() != ratio_) {
            ForgetFrames();
            text_ = picture_->text();
            ratio_ = picture_->devicePixelRatioF();
        }
    }

    void ForgetFrames()
    {
        for (const QPixmapCache::Key& key : std::as_const(frames_))
            QPixmapCache::remove(key);
        frames_.clear();
    }

    bool FindFrame(QPixmap* frame)
    {
        ForgetFramesOfAnotherText();
        const auto kept = frames_.constFind(picture_->size());
        return kept != frames_.cend() && QPixmapCache::find(*kept, frame);
    }

    // What Qt paints beneath a widget of no window of its own, before the widget paints itself.
    void PaintBackground(const QRegion& region) const
    {
        QPainter painter(picture_);
        if (picture_->autoFillBackground())
            for (const QRect& rect : region)
                painter.fillRect(rect, picture_->palette().brush(picture_->backgroundRole()));
        if (picture_->testAttribute(Qt::WA_StyledBackground)) {
            painter.setClipRegion(region);
            QStyleOption option;
            option.initFrom(picture_);
            picture_->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, picture_);
        }
    }

    bool PaintKeptFrame()
    {
        QPixmap frame;
        if (!FindFrame(&frame)) {
            if (!keepQueued_) {
                keepQueued_ = true;
                QTimer::singleShot(0, this, [this] {
                    keepQueued_ = false;
                    KeepFrame();
                });
            }
            return false;
        }
        QPainter painter(picture_);
        painter.drawPixmap(0, 0, frame);
        return true;
    }

    // Only a picture on the screen: one out of sight may never be shown at this size.
    void KeepFrame()
    {
        QPixmap frame;
        if (!picture_->isVisible() || FindFrame(&frame))
            return;
        frame = QPixmap(picture_->size() * ratio_);
        frame.setDevicePixelRatio(ratio_);
        frame.fill(Qt::transparent);
        rendering_ = true;
        picture_->render(&frame, QPoint(), QRegion(), {});
        rendering_ = false;
        frames_.insert(picture_->size(), QPixmapCache::insert(frame));
    }

    QLabel* picture_;
    QHash<QSize, QPixmapCache::Key> frames_;
    QString text_;
    qreal ratio_ = 0.0;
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
