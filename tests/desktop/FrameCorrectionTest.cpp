// A window that the window manager frames otherwise than others of its kind (here by an openbox
// rule for its title, which no frame learnt beforehand can know of) is given, once its real frame
// is known, the outer rectangle the program set; where the window manager chose the place, it
// keeps that place. The program grows a window it placed right after showing it, as the
// connection popup does, so the real frame arrives while the window system still reports
// older places.
#include "support/WindowManagerProcess.h"
#include "support/XTesting.h"
#include "vcl/Form.h"
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace XTesting;

namespace {
constexpr const char* RuleForOneTitle = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application title="Undecorated by a rule*">
      <decor>no</decor>
    </application>
  </applications>
</openbox_config>
)";

struct Row
{
    const char* caption;
    TPosition position;
    WindowGeometry bounds; // as set before showing
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.caption;
}

class FrameCorrection : public ::testing::TestWithParam<Row>
{
protected:
    static void SetUpTestSuite()
    {
        configuration = std::make_unique<QTemporaryDir>();
        QFile file(configuration->filePath(QStringLiteral("rc.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(RuleForOneTitle);
        file.close();
        manager = std::make_unique<WindowManagerProcess>(
            QStringLiteral("openbox"), QStringList {"--config-file", file.fileName()});
        ASSERT_TRUE(manager->Start());
    }
    static void TearDownTestSuite()
    {
        manager.reset();
        configuration.reset();
    }

    static inline std::unique_ptr<QTemporaryDir> configuration;
    static inline std::unique_ptr<WindowManagerProcess> manager;
};
} // namespace

TEST_P(FrameCorrection, TheOuterRectangleHoldsWhateverFrameTheWindowGets)
{
    const Row& row = GetParam();
    TForm form(nullptr);
    form.SetCaption(QString::fromLatin1(row.caption));
    form.SetPosition(row.position);
    form.SetBounds(row.bounds.x, row.bounds.y, row.bounds.width, row.bounds.height);
    form.Show();
    const bool placed = row.position == poDesigned;
    const int height = placed ? 3 * row.bounds.height / 2 : row.bounds.height;
    form.SetHeight(height);
    const WindowGeometry frame = SettledFrameOf(WindowOf(&form));
    EXPECT_EQ(BoundsOf(&form), frame) << "the form's bounds are its frame";
    EXPECT_EQ(frame.width, row.bounds.width);
    EXPECT_EQ(frame.height, height);
    if (placed) {
        EXPECT_EQ(QPoint(frame.x, frame.y), QPoint(row.bounds.x, row.bounds.y));
    } else { // where openbox chose, whole on the screen, and not where the bounds said
        EXPECT_NE(QPoint(frame.x, frame.y), QPoint(row.bounds.x, row.bounds.y));
        EXPECT_TRUE(
            QRect(0, 0, 1280, 1024).contains(QRect(frame.x, frame.y, frame.width, frame.height)))
            << ::testing::PrintToString(frame);
    }
    // Undecorated, a window keeps a border as wide at the top as at the sides.
    const QMargins extents = FrameExtentsOf(WindowOf(&form));
    const bool ruled = QString::fromLatin1(row.caption).startsWith(QLatin1String("Undecorated"));
    EXPECT_EQ(extents.top() == extents.left(), ruled);
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameCorrection,
    ::testing::Values(Row {"Framed as its kind", poDesigned, {100, 100, 300, 200}},
        Row {"Undecorated by a rule", poDesigned, {500, 400, 300, 200}},
        Row {"Undecorated by a rule, placed by openbox", poDefault, {600, 500, 300, 200}}),
    [](const auto& info) {
        return QString::fromLatin1(info.param.caption)
            .remove(QRegularExpression(QStringLiteral("[^A-Za-z]")))
            .toStdString();
    });
