#pragma once
// Clock-free physics of the glass navigation bar's selection lens: four damped springs that the
// caller advances with the elapsed frame time until the motion settles.

namespace varnel::vexa_core {

struct CoreGlassSpringParameters {
    double stiffness;
    double damping;
};

struct CoreGlassSpring {
    double value = 0;
    double velocity = 0;

    void snap(double to)
    {
        value = to;
        velocity = 0;
    }
    // At rest at x: value within 0.0005 and speed below 0.005 (NaN is never at rest).
    bool isAt(double x) const;
    // Exact solution of x″ = −k(x − target) − d·x′ over h seconds.
    void advance(CoreGlassSpringParameters parameters, double h, double target);
};

class CoreGlassNavigationMotion {
public:
    explicit CoreGlassNavigationMotion(double initialPosition = 0);

    void moveTo(double target, bool active);
    void configure(bool reducedMotion, double itemExtent);
    void advance(double dt);

    bool isSettled() const;
    double activation() const;
    double energy() const;
    double direction() const;
    static double barSwellOrigin(double t);

    const CoreGlassSpring& position() const { return position_; }
    const CoreGlassSpring& activationSpring() const { return activationSpring_; }
    const CoreGlassSpring& energySpring() const { return energySpring_; }
    const CoreGlassSpring& swellSpring() const { return swellSpring_; }
    double target() const { return target_; }
    bool active() const { return active_; }
    bool reducedMotion() const { return reducedMotion_; }
    double itemExtent() const { return itemExtent_; }
    // Sub-steps taken by the last advance (at most 1/120 s each).
    int lastSubSteps() const { return lastSubSteps_; }

private:
    void snapAll();
    void substep(double h);
    double activationRest() const;
    double swellRest() const;

    CoreGlassSpring activationSpring_, energySpring_, swellSpring_, position_;
    double target_;
    bool active_ = false;
    bool reducedMotion_ = false;
    double itemExtent_ = 1;
    double lastSpeed_ = 0;
    int lastSubSteps_ = 0;
};

} // namespace varnel::vexa_core
