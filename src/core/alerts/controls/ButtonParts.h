#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace core {

// The picture names of a classic button: normal, pushed, hilited and dimmed.
class ButtonPictureNames {
protected:
    // Every name given (not null) replaces the stored one.
    void storePictureNames(const QString& normal, const QString& pushed, const QString& hilited, const QString& dimmed)
    {
        if (!normal.isNull())
            mStdImageName = normal;
        if (!pushed.isNull())
            mPushedImageName = pushed;
        if (!hilited.isNull())
            mHilitedImageName = hilited;
        if (!dimmed.isNull())
            mDimmedImageName = dimmed;
    }

    QString mStdImageName;
    QString mPushedImageName;
    QString mHilitedImageName;
    QString mDimmedImageName;
};

// The action of a classic button and the object it goes to.
template <typename Button> class ButtonTarget {
public:
    using Action = std::function<void(Button*)>;

    // The action goes to `target` while it lives (null: no target needed).
    void mSetAction(QObject* target, Action action)
    {
        mTarget = target;
        m_hasTarget = target != nullptr;
        mSelector = std::move(action);
    }

protected:
    // Sends the action unless its target is gone. The action may delete the button.
    void sendAction(Button* button) const
    {
        if (mSelector && (!m_hasTarget || mTarget))
            mSelector(button);
    }

private:
    QPointer<QObject> mTarget;
    bool m_hasTarget = false;
    Action mSelector;
};

} // namespace core
