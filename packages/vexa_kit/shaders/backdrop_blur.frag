#version 440
// The first pass of a backdrop blur, read straight from a capture that several passes share: the
// pass covers `sourceRect` of the capture (x, y, width, height in its texture coordinates), and
// (`deltaX`, `deltaY`) is one step along the pass's axis in the pass's own coordinates. Past the
// capture's edge a tap repeats the edge pixel, or, with `decal`, reads nothing.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float deltaX;
    float deltaY;
    float sigma;
    float decal;
    vec4 sourceRect;
};

layout(binding = 1) uniform sampler2D source;

const int maxReach = 32;

vec4 tap(vec2 at)
{
    vec2 p = sourceRect.xy + at * sourceRect.zw;
    if (decal > 0.5 && (p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0))
        return vec4(0.0);
    return texture(source, clamp(p, vec2(0.0), vec2(1.0)));
}

void main()
{
    vec4 sum = tap(qt_TexCoord0);
    if (sigma > 0.0) {
        int reach = int(ceil(3.0 * sigma));
        float total = 1.0;
        float twoSigmaSquared = 2.0 * sigma * sigma;
        for (int i = 1; i <= maxReach; ++i) {
            if (i > reach)
                break;
            float weight = exp(-float(i * i) / twoSigmaSquared);
            vec2 offset = float(i) * vec2(deltaX, deltaY);
            sum += weight * (tap(qt_TexCoord0 + offset) + tap(qt_TexCoord0 - offset));
            total += 2.0 * weight;
        }
        sum /= total;
    }
    fragColor = sum * qt_Opacity;
}
