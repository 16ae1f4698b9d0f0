#include "tests/support/rgb.h"
#include "widgets/gradientstrip.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const RgbColor red = RgbColor::fromRgb(0xFF0000);
const RgbColor blue = RgbColor::fromRgb(0x0000FF);
const RgbColor lime = RgbColor::fromRgb(0x00FF00);
const RgbColor white = RgbColor::fromRgb(0xFFFFFF);
const RgbColor yellow = RgbColor::fromRgb(0xFFFF00);
const RgbColor cyan = RgbColor::fromRgb(0x00FFFF);

// A strip from red to blue, linear, its bar 201 pixels wide: a pixel for each half hundredth.
struct Strip
{
    Strip(std::vector<ColorStop> stops = {})
    {
        strip.resize(211, strip.sizeHint().height());
        strip.setEnds(red, blue);
        strip.setBlend(Blend::Linear);
        strip.setStops(stops);
        strip.show();
    }
    QPoint onBar(double position) const
    {
        const QRect bar = strip.barRect();
        return QPoint(bar.left() + qRound(position * (bar.width() - 1)), bar.center().y());
    }
    GradientStrip strip;
};

} // namespace

class TestGradientStrip : public QObject
{
    Q_OBJECT

private slots:
    void setStops_data();
    void setStops();
    void storedTextReadsBackExactly();
    void clickAddsStopInColourUnderPointer_data();
    void clickAddsStopInColourUnderPointer();
    void arrowsLandOnHundredths();
    void dragMovesBetweenNeighbours_data();
    void dragMovesBetweenNeighbours();
    void dragOffRemoves();
    void dragOffTakesOnlyTheDraggedStop_data();
    void dragOffTakesOnlyTheDraggedStop();
    void doubleClickActivates();
    void keys_data();
    void keys();
    void evenlySpaced_data();
    void evenlySpaced();
};

void TestGradientStrip::storedTextReadsBackExactly()
{
    // Thirds have no short decimal: the text still gives back the very same positions.
    Strip first({{lime}, {RgbColor::fromRgb(0x0A0B0C)}});
    QVERIFY(first.strip.stopsText().startsWith(QLatin1String("#00FF00@0.333")));
    Strip second;
    second.strip.setStopsText(first.strip.stopsText());
    QCOMPARE(second.strip.stops().size(), size_t(2));
    for (size_t k = 0; k < 2; ++k) {
        QCOMPARE(second.strip.stops()[k].color, first.strip.stops()[k].color);
        QCOMPARE(second.strip.stops()[k].position, first.strip.stops()[k].position);
    }
}

void TestGradientStrip::setStops_data()
{
    QTest::addColumn<std::vector<ColorStop>>("given");
    QTest::addColumn<std::vector<double>>("positions");
    QTest::newRow("none") << std::vector<ColorStop>{} << std::vector<double>{};
    QTest::newRow("even") << std::vector<ColorStop>{{lime}, {lime}}
                          << std::vector<double>{1. / 3, 2. / 3};
    QTest::newRow("placed") << std::vector<ColorStop>{{lime, 0.2}} << std::vector<double>{0.2};
    // Stops out of order would make no fade: the colours stay, spaced evenly.
    QTest::newRow("out of order") << std::vector<ColorStop>{{lime, 0.8}, {red, 0.2}}
                                  << std::vector<double>{1. / 3, 2. / 3};
    QTest::newRow("out of range") << std::vector<ColorStop>{{lime, 1.5}}
                                  << std::vector<double>{0.5};
}

void TestGradientStrip::setStops()
{
    QFETCH(std::vector<ColorStop>, given);
    QFETCH(std::vector<double>, positions);
    Strip s(given);
    QCOMPARE(s.strip.stops().size(), positions.size());
    for (size_t k = 0; k < positions.size(); ++k) {
        QCOMPARE(s.strip.stops()[k].color, given[k].color);
        QVERIFY(qAbs(*s.strip.stops()[k].position - positions[k]) < 1e-9);
    }
    QCOMPARE(s.strip.selectedStop(), -1);
}

void TestGradientStrip::clickAddsStopInColourUnderPointer_data()
{
    QTest::addColumn<Blend>("blend");
    QTest::addColumn<RgbColor>("middle");
    // Linear from red to blue: the middle is half of each.
    QTest::newRow("linear") << Blend::Linear << RgbColor::fromRgb(0x800080);
    // Steps moves by whole units per colour, its step taken from how many colours there are:
    // 100 of the bar's 201 columns in, red has lost 100. Found for any other number of
    // colours than the bar's columns, the colour would not be the one drawn.
    QTest::newRow("steps") << Blend::Steps << RgbColor::fromRgb(0x9B0064);
}

void TestGradientStrip::clickAddsStopInColourUnderPointer()
{
    QFETCH(Blend, blend);
    QFETCH(RgbColor, middle);
    Strip s;
    s.strip.setBlend(blend);
    const QPoint click = s.onBar(0.5);
    const QColor drawn = s.strip.grab().toImage().pixelColor(click);
    QSignalSpy edited(&s.strip, &GradientStrip::stopsEdited);
    QTest::mouseClick(&s.strip, Qt::LeftButton, {}, click);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(s.strip.stops().size(), size_t(1));
    QCOMPARE(s.strip.selectedStop(), 0);
    QCOMPARE(s.strip.stops()[0].color, RgbColor::fromRgb(drawn.rgb() & 0xFFFFFF));
    QCOMPARE(s.strip.stops()[0].color, middle);
    QCOMPARE(*s.strip.stops()[0].position, 0.5);
}

void TestGradientStrip::arrowsLandOnHundredths()
{
    Strip s({{lime, 0.5}});
    s.strip.setFocus();
    QTRY_VERIFY(s.strip.hasFocus());
    for (const auto &[key, modifiers] : {std::pair{Qt::Key_Left, Qt::ShiftModifier},
                                         {Qt::Key_Left, Qt::ShiftModifier},
                                         {Qt::Key_Left, Qt::NoModifier}})
        QTest::keyClick(&s.strip, key, modifiers);
    QCOMPARE(s.strip.stopsText(), QStringLiteral("#00FF00@0.29"));
}

void TestGradientStrip::dragMovesBetweenNeighbours_data()
{
    QTest::addColumn<int>("dragged");
    QTest::addColumn<double>("to");
    QTest::addColumn<std::vector<double>>("positions");
    // The bar has a pixel for each half hundredth: a handle stays five pixels from its
    // neighbour.
    QTest::newRow("past the left one") << 1 << 0.1 << std::vector<double>{0.3, 0.325};
    QTest::newRow("onto the right one") << 0 << 0.6 << std::vector<double>{0.575, 0.6};
    QTest::newRow("past the end") << 1 << 1.2 << std::vector<double>{0.3, 1.0};
}

void TestGradientStrip::dragMovesBetweenNeighbours()
{
    QFETCH(int, dragged);
    QFETCH(double, to);
    QFETCH(std::vector<double>, positions);
    Strip s({{lime, 0.3}, {yellow, 0.6}});
    const QPoint handle = s.strip.handleRect(dragged).center();
    const QPoint target(s.strip.barRect().left() + qRound(to * (s.strip.barRect().width() - 1)),
                        handle.y());
    QTest::mousePress(&s.strip, Qt::LeftButton, {}, handle);
    QTest::mouseMove(&s.strip, target);
    QTest::mouseRelease(&s.strip, Qt::LeftButton, {}, target);
    QCOMPARE(s.strip.stops().size(), size_t(2));
    for (size_t k = 0; k < positions.size(); ++k)
        QVERIFY2(qAbs(*s.strip.stops()[k].position - positions[k]) < 1e-9,
                 QByteArray::number(*s.strip.stops()[k].position));
    // Each handle keeps a part no other covers, where a press takes it.
    for (int k = 0; k < 2; ++k) {
        bool reachable = false;
        const QRect rect = s.strip.handleRect(k);
        for (int x = rect.left(); x <= rect.right(); ++x)
            reachable = reachable || s.strip.stopAt(QPoint(x, rect.center().y())) == k;
        QVERIFY2(reachable, QByteArray::number(k));
    }
}

void TestGradientStrip::dragOffTakesOnlyTheDraggedStop_data()
{
    QTest::addColumn<std::vector<double>>("given");
    QTest::addColumn<bool>("dropOntoNeighbourFirst");
    QTest::addColumn<RgbColor>("left");
    // Lime is dragged onto yellow, then grabbed where it lies and dragged off.
    QTest::newRow("dropped onto its neighbour") << std::vector<double>{0.3, 0.6} << true << yellow;
    // Stops that came in on one place: the selected one is on top, and it is the one taken.
    QTest::newRow("on one place, first selected")
        << std::vector<double>{0.5, 0.5} << false << yellow;
}

void TestGradientStrip::dragOffTakesOnlyTheDraggedStop()
{
    QFETCH(std::vector<double>, given);
    QFETCH(bool, dropOntoNeighbourFirst);
    QFETCH(RgbColor, left);
    Strip s({{lime, given[0]}, {yellow, given[1]}});
    if (dropOntoNeighbourFirst) {
        const QPoint onto = s.strip.handleRect(1).center();
        QTest::mousePress(&s.strip, Qt::LeftButton, {}, s.strip.handleRect(0).center());
        QTest::mouseMove(&s.strip, onto);
        QTest::mouseRelease(&s.strip, Qt::LeftButton, {}, onto);
    } else {
        s.strip.setSelectedStop(0);
    }
    QCOMPARE(s.strip.selectedStop(), 0);
    const QPoint grabbed = s.strip.handleRect(0).center();
    const QPoint below(grabbed.x(), s.strip.height() + 60);
    QTest::mousePress(&s.strip, Qt::LeftButton, {}, grabbed);
    QTest::mouseMove(&s.strip, below);
    QTest::mouseRelease(&s.strip, Qt::LeftButton, {}, below);
    QCOMPARE(s.strip.stops().size(), size_t(1));
    QCOMPARE(s.strip.stops()[0].color, left);
}

void TestGradientStrip::dragOffRemoves()
{
    Strip s({{lime, 0.5}});
    QSignalSpy edited(&s.strip, &GradientStrip::stopsEdited);
    const QPoint handle = s.strip.handleRect(0).center();
    QTest::mousePress(&s.strip, Qt::LeftButton, {}, handle);
    const QPoint below(handle.x(), s.strip.height() + 60);
    QTest::mouseMove(&s.strip, below);
    QTest::mouseRelease(&s.strip, Qt::LeftButton, {}, below);
    QVERIFY(s.strip.stops().empty());
    QCOMPARE(edited.count(), 1);
}

void TestGradientStrip::doubleClickActivates()
{
    Strip s({{lime, 0.25}, {lime, 0.75}});
    QSignalSpy activated(&s.strip, &GradientStrip::stopActivated);
    QTest::mouseDClick(&s.strip, Qt::LeftButton, {}, s.strip.handleRect(1).center());
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 1);
    QCOMPARE(s.strip.stops().size(), size_t(2));
}

void TestGradientStrip::keys_data()
{
    QTest::addColumn<std::vector<double>>("given");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<std::vector<double>>("positions");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("activated");
    const std::vector<double> two{0.4, 0.8};
    // The focus selects the first stop.
    QTest::newRow("right") << two << QList<int>{Qt::Key_Right} << std::vector<double>{0.41, 0.8}
                           << 0 << -1;
    QTest::newRow("down, left") << two << QList<int>{Qt::Key_Down, Qt::Key_Left}
                                << std::vector<double>{0.4, 0.79} << 1 << -1;
    QTest::newRow("up wraps") << two << QList<int>{Qt::Key_Up} << two << 1 << -1;
    QTest::newRow("insert in widest gap")
        << two << QList<int>{Qt::Key_Insert} << std::vector<double>{0.2, 0.4, 0.8} << 0 << -1;
    QTest::newRow("insert without stops") << std::vector<double>{} << QList<int>{Qt::Key_Insert}
                                          << std::vector<double>{0.5} << 0 << -1;
    QTest::newRow("delete") << two << QList<int>{Qt::Key_Delete} << std::vector<double>{0.8} << 0
                            << -1;
    QTest::newRow("delete all, delete again")
        << two << QList<int>{Qt::Key_Delete, Qt::Key_Delete, Qt::Key_Delete}
        << std::vector<double>{} << -1 << -1;
    QTest::newRow("enter") << two << QList<int>{Qt::Key_Return} << two << 0 << 0;
    QTest::newRow("space on second")
        << two << QList<int>{Qt::Key_Down, Qt::Key_Space} << two << 1 << 1;
    QTest::newRow("enter without stops")
        << std::vector<double>{} << QList<int>{Qt::Key_Return} << std::vector<double>{} << -1 << -1;
    QTest::newRow("held at the end")
        << std::vector<double>{0.4, 0.995} << QList<int>{Qt::Key_Down, Qt::Key_Right}
        << std::vector<double>{0.4, 1.0} << 1 << -1;
    // Five pixels of the 201-pixel bar from its neighbour.
    QTest::newRow("held short of its neighbour, shift")
        << std::vector<double>{0.4, 0.45}
        << QList<int>{Qt::Key_Down, int(Qt::Key_Left) | int(Qt::ShiftModifier)}
        << std::vector<double>{0.4, 0.425} << 1 << -1;
    // Stops that came in closer move away from each other, never nearer.
    QTest::newRow("too close already: away")
        << std::vector<double>{0.4, 0.41} << QList<int>{Qt::Key_Down, Qt::Key_Right}
        << std::vector<double>{0.4, 0.42} << 1 << -1;
    QTest::newRow("too close already: not nearer")
        << std::vector<double>{0.4, 0.41} << QList<int>{Qt::Key_Down, Qt::Key_Left}
        << std::vector<double>{0.4, 0.41} << 1 << -1;
}

void TestGradientStrip::keys()
{
    QFETCH(std::vector<double>, given);
    QFETCH(QList<int>, keys);
    QFETCH(std::vector<double>, positions);
    QFETCH(int, selected);
    QFETCH(int, activated);
    std::vector<ColorStop> stops;
    for (double at : given)
        stops.emplace_back(lime, at);
    Strip s(stops);
    s.strip.setFocus();
    QTRY_VERIFY(s.strip.hasFocus());
    QSignalSpy activations(&s.strip, &GradientStrip::stopActivated);
    for (int key : keys)
        QTest::keyClick(&s.strip, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    QCOMPARE(s.strip.stops().size(), positions.size());
    for (size_t k = 0; k < positions.size(); ++k)
        QVERIFY2(qAbs(*s.strip.stops()[k].position - positions[k]) < 1e-9,
                 QByteArray::number(*s.strip.stops()[k].position));
    QCOMPARE(s.strip.selectedStop(), selected);
    QCOMPARE(activations.isEmpty() ? -1 : activations.at(0).at(0).toInt(), activated);
}

void TestGradientStrip::evenlySpaced_data()
{
    QTest::addColumn<std::vector<double>>("given");
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("at");
    QTest::addColumn<std::vector<double>>("positions");
    QTest::addColumn<int>("edits");
    // Three stops show at 0.25, 0.5 and 0.75, four at fifths.
    const std::vector<double> three{0.1, 0.2, 0.3};
    QTest::newRow("shown evenly") << three << "none" << 0. << three << 0;
    QTest::newRow("dragged, stays") << three << "drag" << 0.9 << three << 0;
    QTest::newRow("arrows, stays") << three << "shift right" << 0. << three << 0;
    QTest::newRow("click between shown neighbours")
        << three << "click" << 0.4 << std::vector<double>{0.1, 0.15, 0.2, 0.3} << 1;
    QTest::newRow("click after the last")
        << three << "click" << 0.9 << std::vector<double>{0.1, 0.2, 0.3, 0.65} << 1;
    QTest::newRow("insert in the first of equal gaps")
        << three << "insert" << 0. << std::vector<double>{0.05, 0.1, 0.2, 0.3} << 1;
    QTest::newRow("dragged off, removed") << std::vector<double>{0.1, 0.2, 0.3, 0.4} << "drag off"
                                          << 0. << std::vector<double>{0.1, 0.3, 0.4} << 1;
}

void TestGradientStrip::evenlySpaced()
{
    QFETCH(std::vector<double>, given);
    QFETCH(QString, action);
    QFETCH(double, at);
    QFETCH(std::vector<double>, positions);
    QFETCH(int, edits);
    const RgbColor colors[] = {lime, white, yellow, cyan};
    std::vector<ColorStop> stops;
    for (size_t k = 0; k < given.size(); ++k)
        stops.emplace_back(colors[k], given[k]);
    Strip s(stops);
    s.strip.setEvenlySpaced(true);
    QSignalSpy edited(&s.strip, &GradientStrip::stopsEdited);

    if (action == QLatin1String("drag") || action == QLatin1String("drag off")) {
        const QPoint handle = s.strip.handleRect(1).center();
        const QPoint to = action == QLatin1String("drag")
                              ? QPoint(s.onBar(at).x(), handle.y())
                              : QPoint(handle.x(), s.strip.height() + 60);
        QTest::mousePress(&s.strip, Qt::LeftButton, {}, handle);
        QTest::mouseMove(&s.strip, to);
        QTest::mouseRelease(&s.strip, Qt::LeftButton, {}, to);
    } else if (action == QLatin1String("click")) {
        QTest::mouseClick(&s.strip, Qt::LeftButton, {}, s.onBar(at));
    } else if (action != QLatin1String("none")) {
        s.strip.setFocus();
        QTRY_VERIFY(s.strip.hasFocus());
        QTest::keyClick(&s.strip,
                        action == QLatin1String("insert") ? Qt::Key_Insert : Qt::Key_Right,
                        action == QLatin1String("insert") ? Qt::NoModifier : Qt::ShiftModifier);
    }
    QCOMPARE(edited.count(), edits);

    // Each stop stands, and shows its colour, at its even place, whatever its own position.
    const auto count = int(s.strip.stops().size());
    QCOMPARE(size_t(count), positions.size());
    for (int k = 0; k < count; ++k) {
        const double shown = double(k + 1) / double(count + 1);
        QCOMPARE(s.strip.handleRect(k).center().x(), s.onBar(shown).x());
        QCOMPARE(s.strip.stopAt(s.strip.handleRect(k).center()), k);
        QCOMPARE(s.strip.colorAt(shown), s.strip.stops()[size_t(k)].color);
        QVERIFY2(qAbs(*s.strip.stops()[size_t(k)].position - positions[size_t(k)]) < 1e-9,
                 QByteArray::number(*s.strip.stops()[size_t(k)].position));
    }
    if (const int selected = s.strip.selectedStop(); selected >= 0)
        QVERIFY2(s.strip.accessibleDescription().endsWith(
                     QStringLiteral(", at %1%").arg(qRound(100. * (selected + 1) / (count + 1)))),
                 qPrintable(s.strip.accessibleDescription()));

    // Set back, the strip shows the user's own placement, which the settings can keep.
    s.strip.setEvenlySpaced(false);
    for (int k = 0; k < count; ++k)
        QCOMPARE(s.strip.handleRect(k).center().x(), s.onBar(positions[size_t(k)]).x());
    Strip stored;
    stored.strip.setStopsText(s.strip.stopsText());
    QCOMPARE(stored.strip.stops().size(), positions.size());
}

QTEST_MAIN(TestGradientStrip)
#include "tst_gradientstrip.moc"
