<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CalculatorLayout</name>
    <message>
        <source>试算记录</source>
        <translation>History</translation>
    </message>
    <message>
        <source>最高输入电压</source>
        <translation>Vin max</translation>
    </message>
    <message>
        <source>最高LED电压</source>
        <translation>VLED max</translation>
    </message>
    <message>
        <source>LED电流</source>
        <translation>ILED</translation>
    </message>
    <message>
        <source>调光频率</source>
        <translation>f_dim</translation>
    </message>
    <message>
        <source>试算</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>清除记录</source>
        <translation>Clear history</translation>
    </message>
    <message>
        <source>RQ4860试算</source>
        <translation>RQ4860 Calculator</translation>
    </message>
    <message>
        <source>客服</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>ledbuck::RunCalculation</name>
    <message>
        <source>耐压: </source>
        <translation>Vmax: </translation>
    </message>
    <message>
        <source>耐流: </source>
        <translation>Imax: </translation>
    </message>
    <message>
        <source>工作频率: </source>
        <translation>f_sw: </translation>
    </message>
    <message>
        <source>电阻值: </source>
        <translation>Rs: </translation>
    </message>
    <message>
        <source>电感值: </source>
        <translation>Inductor: </translation>
    </message>
    <message>
        <source>调光频率: </source>
        <translation>f_dim: </translation>
    </message>
    <message>
        <source>最小占空比: </source>
        <translation>Min duty: </translation>
    </message>
    <message>
        <source>峰值电流: </source>
        <translation>Ipeak: </translation>
    </message>
    <message>
        <source>电阻功率: </source>
        <translation>Power: </translation>
    </message>
    <message>
        <source>输出电容: </source>
        <translation>Cout: </translation>
    </message>
    <message>
        <source>建议电感值: </source>
        <translation>Suggested L: </translation>
    </message>
    <message>
        <source>Vin: </source>
        <translation>Vin: </translation>
    </message>
    <message>
        <source>VLED: </source>
        <translation>VLED: </translation>
    </message>
    <message>
        <source>ILED: </source>
        <translation>ILED: </translation>
    </message>
    <message>
        <source>输入电压不得大于100V</source>
        <translation>The input voltage must not exceed 100V</translation>
    </message>
    <message>
        <source>RQ4860是降压型IC，输入电压必须大于LED电压</source>
        <translation>The RQ4860 is a step-down IC: the input voltage must be higher than the LED voltage</translation>
    </message>
    <message>
        <source>调光频率不得大于20kHz</source>
        <translation>The dimming frequency must not exceed 20kHz</translation>
    </message>
    <message>
        <source>Toff_max Limit!</source>
        <translation>Toff_max Limit!</translation>
    </message>
    <message>
        <source>输入电压不得大于100V</source>
        <translation>The input voltage must not exceed 100V</translation>
    </message>
    <message>
        <source>RQ4870/RQ4871是降压型IC，输入电压必须大于LED电压</source>
        <translation>The RQ4870/RQ4871 is a step-down IC: the input voltage must be higher than the LED voltage</translation>
    </message>
</context>
<context>
    <name>ledbuck::ui::ProductSelectWindow</name>
    <message>
        <source>Porduct Select V01</source>
        <translation>Product Select V01</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
</context>
<context>
    <name>ledbuck::ui::SplashWindow</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
</TS>
